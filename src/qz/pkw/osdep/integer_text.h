#pragma once

#include "qz/pkw/exception.h"
#include "qz/pkw/string.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Integers as text, in a radix from 2 to 36. A sign counts in radix 10 only, where '-' makes an unsigned result wrap.
// Every failure, a number too large for the type included, throws UnableToConvert.
namespace qz::pkw::osdep
{

inline constexpr unsigned Decimal = 10;
inline constexpr unsigned Hexadecimal = 16;

namespace detail
{

enum class Syntax
{
    Lenient,
    Strict
};

struct SignedMagnitude
{
    std::uint64_t magnitude = 0;
    bool negative = false;
};

WideString FormatInteger(SignedMagnitude number, unsigned radix);

template <class Char>
SignedMagnitude ParseMagnitude(std::basic_string_view<Char> text, unsigned radix, Syntax syntax, std::uint64_t limit);

template <class Char, std::integral T>
T ParseInteger(std::basic_string_view<Char> text, unsigned radix, Syntax syntax)
{
    const auto [magnitude, negative] =
        ParseMagnitude(text, radix, syntax, std::numeric_limits<std::make_unsigned_t<T>>::max());
    if (radix != Decimal)
        return static_cast<T>(magnitude);

    const auto result = static_cast<T>(negative ? 0 - magnitude : magnitude);
    if constexpr (std::is_signed_v<T>)
    {
        if (result != 0 && (result < 0) != negative)
            Throw(exception::UnableToConvert());
    }
    return result;
}

} // namespace detail

// With upper-case letters. Outside radix 10 a negative value shows its two's complement.
template <std::integral T>
WideString IntegerToString(T value, unsigned radix = Decimal)
{
    if constexpr (std::is_signed_v<T>)
    {
        if (value < 0 && radix == Decimal)
            return detail::FormatInteger({0 - static_cast<std::uint64_t>(value), true}, radix);
    }
    return detail::FormatInteger({static_cast<std::make_unsigned_t<T>>(value), false}, radix);
}

// Skips leading blanks and stops at the first character that is no digit; no digit at all gives 0.
template <class Char, std::integral T>
T StringToInteger(std::basic_string_view<Char> text, unsigned radix = Decimal)
{
    return detail::ParseInteger<Char, T>(text, radix, detail::Syntax::Lenient);
}

// The whole text must be one number.
template <class Char, std::integral T>
T StringToIntegerStrict(std::basic_string_view<Char> text, unsigned radix = Decimal)
{
    return detail::ParseInteger<Char, T>(text, radix, detail::Syntax::Strict);
}

} // namespace qz::pkw::osdep
