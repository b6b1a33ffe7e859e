#pragma once

#include "qz/pkw/fixed128.h"

#include <windows.h>

#include <cstdint>

namespace qz::pkw
{

enum class TimeUnit : std::uint32_t
{
    Attosecond = 0x36CAD7B7,
    Femtosecond = 0x36CAD7BA,
    Picosecond = 0x36CAD7BD,
    Nanosecond = 0x36CAD7C0,
    FileTimeTick = 0x36CAD7C2, // 100 ns
    Microsecond = 0x36CAD7C3,
    Millisecond = 0x36CAD7C6,
    Second = 0x36CAD7C9,
    Minute = 0x36CAD7CB,
    Hour = 0x36CAD7CD,
    Day = 0x36CAD7CF
};

enum class UnitDirection
{
    ToSeconds = 1,
    FromSeconds = 2
};

// Seconds since 1904-01-01 00:00:00 UTC, or an interval in seconds. Its 16 bytes cross interfaces as they are.
struct AbsTime : Fixed128
{
    constexpr AbsTime() noexcept = default;
    constexpr explicit AbsTime(const Fixed128& seconds) noexcept : Fixed128(seconds) {}

    static constexpr AbsTime Unset() noexcept { return AbsTime(Smallest()); }
    constexpr bool IsSet() const noexcept { return *this != Unset(); }

    // Zero in place of the unset time.
    constexpr AbsTime CopyValid() const noexcept { return IsSet() ? *this : AbsTime(); }

    static AbsTime FromFileTime(std::uint64_t ticks) noexcept;
    static AbsTime FromFileTime(const FILETIME& time) noexcept;
    static AbsTime FromTimeT(std::int64_t time) noexcept;

    std::uint64_t ToFileTime() const noexcept;
    std::int64_t ToTimeT(RoundingMode mode) const noexcept;
    std::int64_t ToInteger64(TimeUnit unit, RoundingMode mode, TimeStatus* status = nullptr) const noexcept;

    // Of an interval, rounded half to even. Beyond 32 bits, the low 32.
    std::int32_t ToMilliseconds() const noexcept;

    // The part below one whole unit.
    AbsTime Fraction(TimeUnit unit, TimeStatus* status = nullptr) const noexcept;

    // At least 0 and less than 1.
    double FractionalSeconds() const noexcept;

    static void ConvertUnits(UnitDirection direction, TimeUnit unit, Fixed128& value, TimeStatus* status) noexcept;
};

static_assert(sizeof(AbsTime) == 16);

inline AbsTime operator-(AbsTime left, const AbsTime& right) noexcept
{
    left -= right;
    return left;
}

} // namespace qz::pkw
