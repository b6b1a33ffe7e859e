#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Between a multibyte code page and UTF-16. Each function answers a number of output elements, writes no terminator
// and throws WinError on failure. An empty input never fails.
namespace qz::pkw::osdep
{

enum class CodePage : unsigned
{
    Ansi = 0,
    Japanese = 932,
    UsAscii = 20127
};

// Knows "", "US-ASCII" and "cp932", spelled exactly so. Throws InvalidLocale.
CodePage GetCodePageID(std::string_view localeName);

std::size_t AnsiToWideLength(std::string_view input, CodePage codePage = CodePage::Ansi);
std::size_t AnsiToWide(std::string_view input, std::span<wchar_t> output, CodePage codePage = CodePage::Ansi);

std::size_t WideToAnsiLength(std::wstring_view input, CodePage codePage = CodePage::Ansi);
std::size_t WideToAnsi(std::wstring_view input, std::span<char> output, CodePage codePage = CodePage::Ansi);

} // namespace qz::pkw::osdep
