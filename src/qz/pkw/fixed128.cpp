#include "qz/pkw/fixed128.h"

#include "qz/pkw/exception.h"

#include <cmath>

namespace qz::pkw
{
namespace
{

constexpr int WordBits = 32;
constexpr int WordCount = 4;
constexpr int FractionWords = 2;
constexpr int FractionBitCount = FractionWords * WordBits;
constexpr int TotalBits = WordCount * WordBits;
constexpr std::uint64_t Half = std::uint64_t{1} << (FractionBitCount - 1);
constexpr Fixed128 Epsilon(0, 1);

// To be read as unsigned, since the smallest value is its own negation.
Fixed128 Magnitude(Fixed128 value) noexcept
{
    if (value.IsNegative())
        value.Negate();
    return value;
}

Fixed128 WithSign(Fixed128 magnitude, bool negative) noexcept
{
    if (negative)
        magnitude.Negate();
    return magnitude;
}

bool IsLessUnsigned(const Fixed128& left, const Fixed128& right) noexcept
{
    return left.IsNegative() == right.IsNegative() ? left < right : right.IsNegative();
}

} // namespace

Fixed128 Fixed128::FromDouble(double value) noexcept
{
    constexpr double Limit = 0x1p63;
    const double magnitude = std::fabs(value);
    if (!(magnitude < Limit))
        return std::signbit(value) ? Smallest() : Largest();

    const double whole = std::floor(magnitude);
    const auto fraction = static_cast<std::uint64_t>(std::ldexp(magnitude - whole, FractionBitCount));
    return WithSign({static_cast<std::int64_t>(whole), fraction}, std::signbit(value));
}

double Fixed128::ToDouble() const noexcept
{
    constexpr std::array<double, WordCount> Weights{0x1p-64, 0x1p-32, 1, 0x1p32};
    const Fixed128 magnitude = Magnitude(*this);
    double sum = 0;
    for (std::size_t i = 0; i < WordCount; ++i)
        sum += magnitude.words[i] * Weights[i];
    return IsNegative() ? -sum : sum;
}

Fixed128& Fixed128::operator+=(const Fixed128& other) noexcept
{
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < WordCount; ++i, carry >>= WordBits)
    {
        carry += std::uint64_t{words[i]} + other.words[i];
        words[i] = static_cast<std::uint32_t>(carry);
    }
    return *this;
}

Fixed128& Fixed128::operator-=(const Fixed128& other) noexcept
{
    return *this += WithSign(other, true);
}

void Fixed128::Negate() noexcept
{
    for (std::uint32_t& word : words)
        word = ~word;
    *this += Epsilon;
}

Fixed128& Fixed128::operator*=(const Fixed128& other) noexcept
{
    const Fixed128 left = Magnitude(*this);
    const Fixed128 right = Magnitude(other);

    std::array<std::uint32_t, 2 * WordCount> product{};
    for (std::size_t i = 0; i < WordCount; ++i)
    {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < WordCount; ++j, carry >>= WordBits)
        {
            carry += std::uint64_t{left.words[i]} * right.words[j] + product[i + j];
            product[i + j] = static_cast<std::uint32_t>(carry);
        }
        product[i + WordCount] = static_cast<std::uint32_t>(carry);
    }

    Fixed128 result;
    for (std::size_t i = 0; i < WordCount; ++i)
        result.words[i] = product[i + FractionWords];
    if (product[FractionWords - 1] >> (WordBits - 1))
        result += Epsilon;
    return *this = WithSign(result, IsNegative() != other.IsNegative());
}

void Fixed128::Shift(int count, bool arithmetic) noexcept
{
    const Fixed128 source = *this;
    const std::uint32_t fill = arithmetic && IsNegative() ? UINT32_MAX : 0;
    const auto wordAt = [&](int index) -> std::uint64_t {
        if (index < 0)
            return 0;
        return index < WordCount ? source.words[static_cast<std::size_t>(index)] : fill;
    };

    // Rounded down, so that the bits left over are never negative.
    const int bits = count & (WordBits - 1);
    int index = (count - bits) / WordBits;
    for (std::uint32_t& word : words)
    {
        word = static_cast<std::uint32_t>((wordAt(index + 1) << WordBits | wordAt(index)) >> bits);
        ++index;
    }
}

Fixed128 Fixed128::Divide(const Fixed128& dividend, const Fixed128& divisor, Fixed128* remainder)
{
    if (divisor == 0)
        Throw(exception::InvalidArgument());

    // Long division of the dividend's bits, followed by one zero for each bit of the quotient's fraction.
    const Fixed128 denominator = Magnitude(divisor);
    Fixed128 numerator = Magnitude(dividend);
    Fixed128 rest;
    Fixed128 quotient;
    for (int step = 0; step < TotalBits + FractionBitCount; ++step)
    {
        rest += rest;
        if (numerator.IsNegative())
            rest += Epsilon;
        numerator += numerator;
        quotient += quotient;
        if (!IsLessUnsigned(rest, denominator))
        {
            rest -= denominator;
            quotient += Epsilon;
        }
    }

    const Fixed128 result = WithSign(quotient, dividend.IsNegative() != divisor.IsNegative());
    if (remainder)
    {
        Fixed128 product = result;
        product *= divisor;
        *remainder = dividend - product;
    }
    return result;
}

void Fixed128::RoundToRange(RoundingMode mode, const Fixed128& upper, const Fixed128& lower, Fixed128& value,
                            TimeStatus* status) noexcept
{
    const bool negative = value.IsNegative();
    const Fixed128 magnitude = Magnitude(value);
    const std::uint64_t fraction = magnitude.FractionBits();

    bool awayFromZero = false;
    switch (mode)
    {
    case RoundingMode::NearestEven:
        awayFromZero = fraction > Half || (fraction == Half && magnitude.Floor() % 2 != 0);
        break;
    case RoundingMode::TowardZero:
        break;
    case RoundingMode::Up:
        awayFromZero = !negative && fraction != 0;
        break;
    case RoundingMode::Down:
        awayFromZero = negative && fraction != 0;
        break;
    default:
        RecordStatus(status, TimeStatus::Unrecognised);
    }

    value = WithSign(Fixed128(magnitude.Floor()) + (awayFromZero ? 1 : 0), negative);

    // A small negative value that rounds to zero changes its sign bit too, but has not overflowed.
    const bool wrapped = value != 0 && value.IsNegative() != negative;
    if (wrapped || value > upper || value < lower)
        RecordStatus(status, TimeStatus::OutOfRange);
}

} // namespace qz::pkw
