#include "qz/pkw/osdep/integer_text.h"

#include <array>

namespace qz::pkw::osdep::detail
{
namespace
{

constexpr std::wstring_view Digits = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr unsigned SmallestRadix = 2;
constexpr unsigned NoDigit = Digits.size();

void Check(bool condition)
{
    if (!condition)
        Throw(exception::UnableToConvert());
}

void CheckRadix(unsigned radix)
{
    Check(radix >= SmallestRadix && radix <= Digits.size());
}

unsigned DigitValue(int c) noexcept
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned>(c - 'A') + Decimal;
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned>(c - 'a') + Decimal;
    return NoDigit;
}

bool IsBlank(int c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

WideString FormatInteger(SignedMagnitude number, unsigned radix)
{
    CheckRadix(radix);

    std::array<wchar_t, std::numeric_limits<std::uint64_t>::digits + 1> buffer{};
    std::size_t first = buffer.size();
    do
    {
        buffer[--first] = Digits[static_cast<std::size_t>(number.magnitude % radix)];
        number.magnitude /= radix;
    } while (number.magnitude != 0);

    if (number.negative)
        buffer[--first] = L'-';
    return {&buffer[first], buffer.size() - first};
}

template <class Char>
SignedMagnitude ParseMagnitude(std::basic_string_view<Char> text, unsigned radix, Syntax syntax, std::uint64_t limit)
{
    CheckRadix(radix);
    const bool lenient = syntax == Syntax::Lenient;
    while (lenient && !text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);

    SignedMagnitude number{0, text.starts_with('-')};
    if (number.negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (radix == Hexadecimal && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    Check(lenient || !text.empty());

    for (const Char c : text)
    {
        const unsigned digit = DigitValue(c);
        if (digit >= radix)
        {
            Check(lenient);
            break;
        }
        Check(number.magnitude <= (limit - digit) / radix);
        number.magnitude = number.magnitude * radix + digit;
    }
    return number;
}

template SignedMagnitude ParseMagnitude(std::string_view, unsigned, Syntax, std::uint64_t);
template SignedMagnitude ParseMagnitude(std::wstring_view, unsigned, Syntax, std::uint64_t);

} // namespace qz::pkw::osdep::detail
