#include "qz/pkw/osdep/ascii_equality.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace qz::pkw::osdep
{
namespace
{

constexpr wchar_t FirstPrintable = L' ';
constexpr wchar_t LastPrintable = L'~';
constexpr std::size_t PrintableCount = LastPrintable - FirstPrintable + 1;
constexpr std::size_t LetterCount = L'z' - L'a' + 1;
constexpr wchar_t CaseOffset = L'a' - L'A';

// Hyphens and apostrophes count only after all else, through their positions, of which a sort key keeps 14 bits.
// Below this length they tell texts apart like any other character.
constexpr std::size_t LongestText = 0x3FFF;

template <class Char>
constexpr Char ToUpper(Char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - CaseOffset) : c;
}

template <class Char>
constexpr bool IsPrintable(Char c) noexcept
{
    return c >= FirstPrintable && c <= LastPrintable;
}

template <class Char>
bool IsPlainText(std::basic_string_view<Char> text) noexcept
{
    return text.size() <= LongestText && std::ranges::all_of(text, IsPrintable<Char>);
}

// Whether the character decides a comparison where it stands, whatever follows. The next one could be an accent of it.
template <class Char>
inline bool IsDecisive(std::basic_string_view<Char> text, std::size_t at) noexcept
{
    return IsPrintable(text[at]) && text[at] != '-' && text[at] != '\'' &&
           (at + 1 == text.size() || IsPrintable(text[at + 1]));
}

int Collate(LCID locale, std::wstring_view left, std::wstring_view right) noexcept
{
    return ::CompareStringW(locale, NORM_IGNORECASE, left.data(), static_cast<int>(left.size()), right.data(),
                            static_cast<int>(right.size()));
}

// Not so where "I" is no capital "i" (Turkish), or where two letters sort as one, such as "ch" and "CH" but not "cH"
// (Czech, Danish, Hungarian and many more).
[[gnu::cold]] bool CaseNeverMatters(LCID locale) noexcept
{
    constexpr std::size_t CellLength = 3;
    using AllPairs = std::array<wchar_t, LetterCount * LetterCount * CellLength>;
    const auto spell = [](wchar_t firstA, wchar_t secondA) {
        AllPairs text{};
        for (std::size_t pair = 0; pair < LetterCount * LetterCount; ++pair)
        {
            text[pair * CellLength] = static_cast<wchar_t>(firstA + pair / LetterCount);
            text[pair * CellLength + 1] = static_cast<wchar_t>(secondA + pair % LetterCount);
            text[pair * CellLength + 2] = L' ';
        }
        return text;
    };

    const AllPairs lower = spell(L'a', L'a');
    const auto equalsLower = [&](const AllPairs& text) {
        return Collate(locale, {lower.data(), lower.size()}, {text.data(), text.size()}) == CSTR_EQUAL;
    };
    return equalsLower(spell(L'a', L'A')) && equalsLower(spell(L'A', L'a')) && equalsLower(spell(L'A', L'A'));
}

// No printable character is ignored, and none stands for another but by case.
[[gnu::cold]] bool EveryCharacterCounts(LCID locale) noexcept
{
    std::array<wchar_t, PrintableCount - LetterCount> characters{};
    auto* next = characters.data();
    for (wchar_t c = FirstPrintable; c <= LastPrintable; ++c)
    {
        if (ToUpper(c) == c)
            *next++ = c;
    }

    const auto less = [locale](const wchar_t& left, const wchar_t& right) {
        return Collate(locale, {&left, 1}, {&right, 1}) == CSTR_LESS_THAN;
    };
    std::ranges::sort(characters, less);
    return Collate(locale, L"", {characters.data(), 1}) == CSTR_LESS_THAN &&
           std::ranges::adjacent_find(characters, [&](wchar_t left, wchar_t right) { return !less(left, right); }) ==
               characters.end();
}

// The system is asked rather than a list of languages, because its rules change between versions. The user's locale
// counts as fixed while the process runs, as it must for every container that is ordered by it.
inline bool TreatsAsciiPlainly(LCID locale) noexcept
{
    constexpr LCID PlainBit = 0x80000000; // reserved in an LCID
    constexpr LCID NoVerdict = ~PlainBit;
    static constinit std::atomic<LCID> lastVerdict = NoVerdict;

    LCID verdict = lastVerdict.load(std::memory_order_relaxed);
    if ((verdict & ~PlainBit) != locale)
    {
        verdict = locale | (CaseNeverMatters(locale) && EveryCharacterCounts(locale) ? PlainBit : 0);
        lastVerdict.store(verdict, std::memory_order_relaxed);
    }
    return (verdict & PlainBit) != 0;
}

template <class Char>
std::optional<bool> Equals(std::basic_string_view<Char> left, std::basic_string_view<Char> right, LCID locale) noexcept
{
    if (!TreatsAsciiPlainly(locale))
        return std::nullopt;

    const std::size_t common = std::min(left.size(), right.size());
    std::size_t at = 0;
    while (at < common && IsPrintable(left[at]) && ToUpper(left[at]) == ToUpper(right[at]))
        ++at;

    if (at < common && IsDecisive(left, at) && IsDecisive(right, at))
        return false;
    if (at == left.size() && at == right.size())
        return true;
    return IsPlainText(left) && IsPlainText(right) ? std::optional(false) : std::nullopt;
}

} // namespace

std::optional<bool> AsciiEqualsNoCase(std::string_view left, std::string_view right, LCID locale) noexcept
{
    return Equals(left, right, locale);
}

std::optional<bool> AsciiEqualsNoCase(std::wstring_view left, std::wstring_view right, LCID locale) noexcept
{
    return Equals(left, right, locale);
}

} // namespace qz::pkw::osdep
