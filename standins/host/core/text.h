#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace standin
{

// What cannot be converted becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) noexcept;

// "0x80004005"
std::wstring ResultText(HRESULT result);

std::wstring WindowText(HWND window);

// Spares the window a repaint, and an edit its caret.
void SetTextIfChanged(HWND window, const std::wstring& text);

} // namespace standin
