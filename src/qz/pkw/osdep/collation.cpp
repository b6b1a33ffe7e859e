#include "qz/pkw/osdep/collation.h"

#include "qz/pkw/utf8.h"

#include <windows.h>

#include <algorithm>
#include <concepts>

namespace qz::pkw::osdep
{
namespace
{

template <class Char>
int LengthDifference(std::basic_string_view<Char> left, std::basic_string_view<Char> right) noexcept
{
    return static_cast<int>(left.size()) - static_cast<int>(right.size());
}

// -1, 0 or 1. A failed call counts as equal.
template <class Char>
int SystemCompare(std::basic_string_view<Char> left, std::basic_string_view<Char> right, DWORD flags) noexcept
{
    if (left == right)
        return 0;

    // An empty view may have no address, which the system refuses.
    constexpr Char Nothing = 0;
    const Char* leftData = left.empty() ? &Nothing : left.data();
    const Char* rightData = right.empty() ? &Nothing : right.data();
    const auto leftLength = static_cast<int>(left.size());
    const auto rightLength = static_cast<int>(right.size());

    int result = 0;
    if constexpr (std::same_as<Char, char>)
        result = ::CompareStringA(LOCALE_USER_DEFAULT, flags, leftData, leftLength, rightData, rightLength);
    else
        result = ::CompareStringW(LOCALE_USER_DEFAULT, flags, leftData, leftLength, rightData, rightLength);
    return result == 0 ? 0 : result - CSTR_EQUAL;
}

// The system ignores NULs, so they are compared here and only what lies between them by the system.
template <class Char>
int CompareSegments(std::basic_string_view<Char> left, std::basic_string_view<Char> right) noexcept
{
    for (;;)
    {
        const std::size_t length = std::min(left.find(Char{}), right.find(Char{}));
        if (length >= std::min(left.size(), right.size()))
            return SystemCompare(left, right, NORM_IGNORECASE);

        if (const int order = SystemCompare(left.substr(0, length), right.substr(0, length), NORM_IGNORECASE))
            return order;
        if (left[length] != right[length])
            return left[length] - right[length];

        left.remove_prefix(length + 1);
        right.remove_prefix(length + 1);
        if (left.empty() || right.empty())
            return LengthDifference(left, right);
    }
}

wchar_t ToUpper(wchar_t unit) noexcept
{
    wchar_t upper = unit;
    return ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, &unit, 1, &upper, 1) == 1 ? upper : unit;
}

int CompareUnits(wchar_t left, wchar_t right) noexcept
{
    return SystemCompare<wchar_t>({&left, 1}, {&right, 1}, 0);
}

bool IsDigit(wchar_t unit) noexcept
{
    return unit >= L'0' && unit <= L'9';
}

// Every locale orders the digits alike, and numbers are the commonest keys.
int OrderOf(wchar_t left, wchar_t right, LetterCase letterCase) noexcept
{
    if (left == right || (IsDigit(left) && IsDigit(right)))
        return (left > right) - (left < right);
    return letterCase == LetterCase::Fold ? CompareUnits(ToUpper(left), ToUpper(right)) : CompareUnits(left, right);
}

} // namespace

int CollateNoCase(std::string_view left, std::string_view right) noexcept
{
    return CompareSegments(left, right);
}

int CollateNoCase(std::wstring_view left, std::wstring_view right) noexcept
{
    return CompareSegments(left, right);
}

int CollateCompare(std::string_view left, std::string_view right, LetterCase letterCase)
{
    while (!left.empty() && !right.empty())
    {
        const wchar_t leftUnit = Utf8DecodeNext(left);
        const wchar_t rightUnit = Utf8DecodeNext(right);
        if (const int order = OrderOf(leftUnit, rightUnit, letterCase))
            return order;
    }
    return LengthDifference(left, right);
}

int CompareNoCaseRange(std::string_view left, std::string_view right)
{
    return CollateCompare(left, right, LetterCase::Fold);
}

int CompareNoCase(const char* left, const char* right)
{
    return CompareNoCaseRange(left ? left : "", right ? right : "");
}

} // namespace qz::pkw::osdep
