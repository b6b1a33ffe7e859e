#include "qz/pkw/osdep/code_page.h"

#include "qz/pkw/osdep/os_exception.h"

#include <windows.h>

#include <utility>

namespace qz::pkw::osdep
{
namespace
{

constexpr std::pair<std::string_view, CodePage> CodePages[]{
    {"", CodePage::Ansi},
    {"US-ASCII", CodePage::UsAscii},
    {"cp932", CodePage::Japanese},
};

std::size_t CheckedCount(int count)
{
    if (count == 0)
        Throw(WinError());
    return static_cast<std::size_t>(count);
}

// Without an output, each only counts.

std::size_t Widen(std::string_view input, std::span<wchar_t> output, CodePage codePage)
{
    if (input.empty())
        return 0;
    return CheckedCount(::MultiByteToWideChar(static_cast<UINT>(codePage), 0, input.data(),
                                              static_cast<int>(input.size()), output.data(),
                                              static_cast<int>(output.size())));
}

std::size_t Narrow(std::wstring_view input, std::span<char> output, CodePage codePage)
{
    if (input.empty())
        return 0;
    return CheckedCount(::WideCharToMultiByte(static_cast<UINT>(codePage), 0, input.data(),
                                              static_cast<int>(input.size()), output.data(),
                                              static_cast<int>(output.size()), nullptr, nullptr));
}

// The system would take an empty output for a request to count, and report success.
void RequireRoom(std::size_t inputSize, std::size_t outputSize)
{
    if (inputSize != 0 && outputSize == 0)
        Throw(WinError(ERROR_INSUFFICIENT_BUFFER));
}

} // namespace

CodePage GetCodePageID(std::string_view localeName)
{
    for (const auto& [name, codePage] : CodePages)
    {
        if (name == localeName)
            return codePage;
    }
    Throw(exception::InvalidLocale());
}

std::size_t AnsiToWideLength(std::string_view input, CodePage codePage)
{
    return Widen(input, {}, codePage);
}

std::size_t AnsiToWide(std::string_view input, std::span<wchar_t> output, CodePage codePage)
{
    RequireRoom(input.size(), output.size());
    return Widen(input, output, codePage);
}

std::size_t WideToAnsiLength(std::wstring_view input, CodePage codePage)
{
    return Narrow(input, {}, codePage);
}

std::size_t WideToAnsi(std::wstring_view input, std::span<char> output, CodePage codePage)
{
    RequireRoom(input.size(), output.size());
    return Narrow(input, output, codePage);
}

} // namespace qz::pkw::osdep
