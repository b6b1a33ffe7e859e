/*
 * Converts fixed-point seconds since 1904 to and from FILETIME ticks, time_t and whole counts of
 * other units. The epoch is shifted by a constant number of seconds, and ToInteger64 does the rest
 * for the outgoing conversions: it scales with ConvertUnits, rounds within the 64-bit range and
 * takes the whole part.
 */
#include "qz/pkw/abs_time.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace qz::pkw
{
namespace
{

// 303 years with 72 leap days, which is 110,667 days of 86,400 seconds.
constexpr std::int64_t SecondsFrom1601To1904 = 9'561'628'800;
constexpr std::int64_t SecondsFrom1904To1970 = 2'082'844'800;
constexpr std::int64_t TicksPerSecond = 10'000'000;

struct UnitScale
{
    TimeUnit unit;
    std::int64_t factor; // units in a second, or seconds in a unit
};

constexpr UnitScale UnitScales[]{
    {TimeUnit::Attosecond, 1'000'000'000'000'000'000},
    {TimeUnit::Femtosecond, 1'000'000'000'000'000},
    {TimeUnit::Picosecond, 1'000'000'000'000},
    {TimeUnit::Nanosecond, 1'000'000'000},
    {TimeUnit::FileTimeTick, TicksPerSecond},
    {TimeUnit::Microsecond, 1'000'000},
    {TimeUnit::Millisecond, 1'000},
    {TimeUnit::Second, 1},
    {TimeUnit::Minute, 60},
    {TimeUnit::Hour, 3'600},
    {TimeUnit::Day, 86'400},
};

} // namespace

AbsTime AbsTime::FromFileTime(std::uint64_t ticks) noexcept
{
    // The unsigned difference wraps for times before 1904, and the cast turns it into a negative
    // count. Division truncates toward zero and the remainder keeps the sign, so -15,000,000 ticks
    // split into -1 and -0.5, which add up to -1.5 seconds.
    const auto since1904 = static_cast<std::int64_t>(ticks - SecondsFrom1601To1904 * TicksPerSecond);
    const double fraction = static_cast<double>(since1904 % TicksPerSecond) / TicksPerSecond;
    return AbsTime(since1904 / TicksPerSecond + FromDouble(fraction));
}

AbsTime AbsTime::FromFileTime(const FILETIME& time) noexcept
{
    return FromFileTime(std::bit_cast<std::uint64_t>(time));
}

AbsTime AbsTime::FromTimeT(std::int64_t time) noexcept
{
    return AbsTime(Fixed128(time) + SecondsFrom1904To1970);
}

std::uint64_t AbsTime::ToFileTime() const noexcept
{
    const AbsTime since1601(*this + SecondsFrom1601To1904);
    // Most tick counts have no exact binary fraction, so truncating here could lose a tick on the
    // way from FromFileTime and back.
    return static_cast<std::uint64_t>(since1601.ToInteger64(TimeUnit::FileTimeTick, RoundingMode::NearestEven));
}

std::int64_t AbsTime::ToTimeT(RoundingMode mode) const noexcept
{
    return (*this - AbsTime(SecondsFrom1904To1970)).ToInteger64(TimeUnit::Second, mode);
}

std::int64_t AbsTime::ToInteger64(TimeUnit unit, RoundingMode mode, TimeStatus* status) const noexcept
{
    Fixed128 count = *this;
    ConvertUnits(UnitDirection::FromSeconds, unit, count, status);
    // Rounding has to come before Floor, which alone would take -1.5 to -2 whatever the mode.
    RoundToRange(mode, INT64_MAX, INT64_MIN, count, status);
    return count.Floor();
}

std::int32_t AbsTime::ToMilliseconds() const noexcept
{
    return static_cast<std::int32_t>(ToInteger64(TimeUnit::Millisecond, RoundingMode::NearestEven));
}

AbsTime AbsTime::Fraction(TimeUnit unit, TimeStatus* status) const noexcept
{
    if (unit == TimeUnit::Second)
        return AbsTime({0, FractionBits()});

    // Rounding toward zero lets the rest keep the sign of the time: -90 seconds hold -1 whole
    // minute, which leaves -30 seconds.
    AbsTime wholeUnits(ToInteger64(unit, RoundingMode::TowardZero, status));
    ConvertUnits(UnitDirection::ToSeconds, unit, wholeUnits, status);
    return *this - wholeUnits;
}

double AbsTime::FractionalSeconds() const noexcept
{
    const double fraction = Fraction(TimeUnit::Second).ToDouble();
    // A fraction just below 1 can become exactly 1.0 as a double, so values that close count as 0.
    return 1 - fraction <= std::numeric_limits<double>::epsilon() ? 0 : fraction;
}

void AbsTime::ConvertUnits(UnitDirection direction, TimeUnit unit, Fixed128& value, TimeStatus* status) noexcept
{
    const auto* scale = std::ranges::find(UnitScales, unit, &UnitScale::unit);
    if (scale == std::end(UnitScales))
    {
        RecordStatus(status, TimeStatus::Unrecognised);
        return;
    }
    if (unit == TimeUnit::Second)
        return;

    // Relies on the TimeUnit values rising with the length of the unit. From seconds, 2 becomes
    // 2,000 milliseconds by multiplying and 90 becomes 1.5 minutes by dividing; to seconds, 3
    // minutes become 180 by multiplying.
    const bool grows = (direction == UnitDirection::FromSeconds) == (unit < TimeUnit::Second);
    if (!grows)
    {
        value = Divide(value, scale->factor);
        return;
    }

    // A product can wrap so far that it has its old sign again.
    const Fixed128 before = value;
    value *= scale->factor;
    if (status && Divide(value, scale->factor) != before)
        RecordStatus(status, TimeStatus::OutOfRange);
}

} // namespace qz::pkw
