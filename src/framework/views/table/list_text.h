#pragma once

#include <windows.h>

#include <string_view>

// A text as the list gets it: cut to the 259 characters that the control can show.
class ListText
{
public:
    explicit ListText(std::wstring_view text) noexcept { m_text[text.copy(m_text, MAX_PATH - 1)] = L'\0'; }

    wchar_t* Get() noexcept { return m_text; }

private:
    wchar_t m_text[MAX_PATH];
};
