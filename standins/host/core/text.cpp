#include "standins/host/core/text.h"

namespace standin
{

std::string ToUtf8(std::wstring_view text)
{
    const int length = static_cast<int>(text.size());
    std::string result(::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), static_cast<int>(result.size()), nullptr,
                          nullptr);
    return result;
}

std::wstring FromUtf8(std::string_view text)
{
    const int length = static_cast<int>(text.size());
    std::wstring result(::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), static_cast<int>(result.size()));
    return result;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) noexcept
{
    const int length = static_cast<int>(a.size());
    return a.size() == b.size() &&
           (a.empty() || ::CompareStringOrdinal(a.data(), length, b.data(), length, TRUE) == CSTR_EQUAL);
}

std::wstring ResultText(HRESULT result)
{
    wchar_t text[sizeof("0x12345678")];
    ::wsprintfW(text, L"0x%08lX", result);
    return text;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(::GetWindowTextLengthW(window), L'\0');
    text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1)));
    return text;
}

void SetTextIfChanged(HWND window, const std::wstring& text)
{
    if (WindowText(window) != text)
        ::SetWindowTextW(window, text.c_str());
}

} // namespace standin
