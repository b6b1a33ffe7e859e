#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The names and keywords of the vocabulary are ASCII and ignore case, so matching them needs no locale.
namespace qz::wdr::uixml
{

constexpr char ToLowerAscii(char letter) noexcept
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr bool IsAscii(std::string_view text) noexcept
{
    return std::ranges::all_of(text, [](unsigned char byte) { return byte <= '\x7F'; });
}

// The keyword is given in lower case.
constexpr bool IsKeyword(std::string_view text, std::string_view keyword) noexcept
{
    return text.size() == keyword.size() && std::ranges::equal(text, keyword, {}, ToLowerAscii);
}

constexpr std::optional<std::size_t> FindKeyword(std::string_view text, std::span<const std::string_view> keywords)
{
    for (std::size_t i = 0; i < keywords.size(); ++i)
    {
        if (IsKeyword(text, keywords[i]))
            return i;
    }
    return std::nullopt;
}

// The keywords are listed in the order of the enumerators, and the first stands for any other text as well.
template <class Enum>
constexpr Enum ParseKeyword(std::string_view text, std::span<const std::string_view> keywords)
{
    return static_cast<Enum>(FindKeyword(text, keywords).value_or(0));
}

// Empty for a value without a keyword.
template <class Enum>
constexpr std::string_view KeywordOf(Enum value, std::span<const std::string_view> keywords)
{
    const auto index = static_cast<std::size_t>(value);
    return index < keywords.size() ? keywords[index] : std::string_view();
}

inline constexpr std::string_view PropertyTypeKeywords[] = {"",       "bool", "int",    "uint",
                                                            "double", "guid", "string", "timestamp"};
inline constexpr std::string_view VisibilityKeywords[] = {"true", "always", "false"};
inline constexpr std::string_view SeverityKeywords[] = {"info", "warning", "error"};

} // namespace qz::wdr::uixml
