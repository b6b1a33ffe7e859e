#pragma once

#include "qz/pkw/exception.h"

#include <concepts>

namespace qz::pkw
{

// An unsigned number whose arithmetic throws OutOfRange instead of wrapping.
template <std::unsigned_integral T>
class SafeInteger
{
public:
    constexpr explicit SafeInteger(T value) noexcept : m_value(value) {}

    constexpr T Value() const noexcept { return m_value; }

    SafeInteger operator+(T addend) const
    {
        T sum = 0;
        if (__builtin_add_overflow(m_value, addend, &sum))
            Throw(exception::OutOfRange());
        return SafeInteger(sum);
    }

    SafeInteger operator*(T factor) const
    {
        T product = 0;
        if (__builtin_mul_overflow(m_value, factor, &product))
            Throw(exception::OutOfRange());
        return SafeInteger(product);
    }

    SafeInteger& operator+=(T addend) { return *this = *this + addend; }
    SafeInteger& operator*=(T factor) { return *this = *this * factor; }

private:
    T m_value;
};

using SafeSize = SafeInteger<unsigned int>;

} // namespace qz::pkw
