#include "framework/text/natural_compare.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace
{

bool IsDigit(wchar_t character) noexcept
{
    return std::iswdigit(character) != 0;
}

// Among other characters every number stands where '0' does, whatever its digits are.
int Rank(wchar_t character) noexcept
{
    return IsDigit(character) ? L'0' : std::towlower(character);
}

// Takes the run of digits off the front of the text, and answers it without leading zeros.
std::wstring_view TakeNumber(std::wstring_view& text) noexcept
{
    std::wstring_view digits(text.begin(), std::ranges::find_if_not(text, IsDigit));
    text.remove_prefix(digits.size());
    digits.remove_prefix(std::min(digits.find_first_not_of(L'0'), digits.size() - 1));
    return digits;
}

int LengthDifference(std::wstring_view left, std::wstring_view right) noexcept
{
    return static_cast<int>(left.size()) - static_cast<int>(right.size());
}

// Compares the first number or character of two texts, and takes it off both.
int CompareFront(std::wstring_view& left, std::wstring_view& right) noexcept
{
    if (IsDigit(left.front()) && IsDigit(right.front()))
    {
        const std::wstring_view a = TakeNumber(left);
        const std::wstring_view b = TakeNumber(right);
        return a.size() == b.size() ? a.compare(b) : LengthDifference(a, b);
    }

    const int order = left.front() == right.front() ? 0 : Rank(left.front()) - Rank(right.front());
    left.remove_prefix(1);
    right.remove_prefix(1);
    return order;
}

} // namespace

int NaturalCompareNoCase(const wchar_t* left, const wchar_t* right) noexcept
{
    std::wstring_view a = left ? left : L"";
    std::wstring_view b = right ? right : L"";
    const int tieBreak = LengthDifference(a, b);

    while (!a.empty() && !b.empty())
    {
        if (const int order = CompareFront(a, b))
            return order;
    }

    // The text that ran out comes first even when leading zeros make it the longer one; else the order has cycles.
    const int rest = LengthDifference(a, b);
    return rest != 0 ? rest : tieBreak;
}
