#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace standin
{

// What cannot be converted becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// "0x80004005"
std::wstring ResultText(HRESULT result);

std::wstring WindowText(HWND window);

} // namespace standin
