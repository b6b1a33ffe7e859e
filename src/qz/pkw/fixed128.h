#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace qz::pkw
{

// The outcome of a chain of conversions. The first error stays.
enum class TimeStatus : std::int32_t
{
    Ok = 0,
    Unrecognised = -50003, // unit or rounding mode
    OutOfRange = -50175
};

constexpr void RecordStatus(TimeStatus* status, TimeStatus error) noexcept
{
    if (status && *status >= TimeStatus::Ok)
        *status = error;
}

enum class RoundingMode
{
    NearestEven = 1,
    TowardZero = 2,
    Up = 3,
    Down = 4
};

// A signed 64.64 fixed-point number. Arithmetic wraps.
struct Fixed128
{
    // Least significant first: two words of fraction, two of integer part.
    std::array<std::uint32_t, 4> words{};

    constexpr Fixed128() noexcept = default;
    constexpr Fixed128(std::int64_t integer) noexcept : Fixed128(integer, 0) {}

    // The fraction counts units of 2^-64, and is added also to a negative integer part.
    constexpr Fixed128(std::int64_t integer, std::uint64_t fraction) noexcept
        : words{static_cast<std::uint32_t>(fraction), static_cast<std::uint32_t>(fraction >> 32),
                static_cast<std::uint32_t>(integer), static_cast<std::uint32_t>(integer >> 32)}
    {
    }

    static constexpr Fixed128 Smallest() noexcept { return {INT64_MIN, 0}; }
    static constexpr Fixed128 Largest() noexcept { return {INT64_MAX, UINT64_MAX}; }

    // Truncates toward zero. What does not fit, NaN included, gives the smallest or the largest value by its sign.
    static Fixed128 FromDouble(double value) noexcept;
    double ToDouble() const noexcept;

    constexpr std::int64_t Floor() const noexcept
    {
        return static_cast<std::int64_t>(std::uint64_t{words[3]} << 32 | words[2]);
    }

    constexpr std::uint64_t FractionBits() const noexcept { return std::uint64_t{words[1]} << 32 | words[0]; }
    constexpr bool IsNegative() const noexcept { return Floor() < 0; }

    Fixed128& operator+=(const Fixed128& other) noexcept;
    Fixed128& operator-=(const Fixed128& other) noexcept;
    Fixed128& operator*=(const Fixed128& other) noexcept; // rounds the magnitude half up
    void Negate() noexcept;

    // A positive count shifts toward the less significant end; only then does an arithmetic shift keep the sign.
    void Shift(int count, bool arithmetic) noexcept;

    // Truncates toward zero; the remainder has the dividend's sign. A zero divisor throws InvalidArgument.
    static Fixed128 Divide(const Fixed128& dividend, const Fixed128& divisor, Fixed128* remainder = nullptr);

    // Rounds to an integer and reports a result outside the bounds.
    static void RoundToRange(RoundingMode mode, const Fixed128& upper, const Fixed128& lower, Fixed128& value,
                             TimeStatus* status) noexcept;

    constexpr bool operator==(const Fixed128&) const noexcept = default;

    constexpr std::strong_ordering operator<=>(const Fixed128& other) const noexcept
    {
        return Floor() != other.Floor() ? Floor() <=> other.Floor() : FractionBits() <=> other.FractionBits();
    }
};

inline Fixed128 operator+(Fixed128 left, const Fixed128& right) noexcept
{
    return left += right;
}

inline Fixed128 operator-(Fixed128 left, const Fixed128& right) noexcept
{
    return left -= right;
}

} // namespace qz::pkw
