/*
 * Tests 128-bit fixed-point times from their arithmetic up to their text. Numbers are built from
 * doubles, or from a whole part and a count of 2^-64 steps, so that results can be compared
 * exactly. A time counts seconds from the start of 1904. The tests take such counts through
 * rounding, other epochs and units, and at last into formatted dates.
 */
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/date_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace qz::pkw;
using namespace qz::pkw::osdep;

Fixed128 Number(double value)
{
    return Fixed128::FromDouble(value);
}

Fixed128 Product(Fixed128 left, const Fixed128& right)
{
    return left *= right;
}

Fixed128 Shifted(Fixed128 value, int count, bool arithmetic)
{
    value.Shift(count, arithmetic);
    return value;
}

// 2024-02-29 23:59:59 UTC and a fraction.
AbsTime EndOfLeapDay(double fraction)
{
    return AbsTime(AbsTime::FromTimeT(1709251199) + Number(fraction));
}

TEST(TimeValues, ConvertFromAndToDoubles)
{
    // The whole part is rounded down and the fraction is added to it, so -1.5 is stored as -2 plus
    // 2^63 / 2^64.
    EXPECT_EQ(Number(-1.5), Fixed128(-2, 1ULL << 63));
    EXPECT_EQ(Number(-1.5).ToDouble(), -1.5);
    EXPECT_EQ(Number(0x1p-65), 0);
    EXPECT_EQ(Number(1e30), Fixed128::Largest());
    EXPECT_EQ(Number(-std::numeric_limits<double>::infinity()), AbsTime::Unset());
}

TEST(TimeValues, MultiplyDivideAndShiftExactly)
{
    EXPECT_EQ(Product(Number(-2.5), Number(4e9 + 0.25)), Number(-1e10 - 0.625));
    // Half a step of 2^-64 rounds up to a whole step, while a quarter of one goes to 0.
    EXPECT_EQ(Product({0, 1}, Number(0.5)), Fixed128(0, 1));
    EXPECT_EQ(Product({0, 1}, Number(0.25)), 0);

    Fixed128 remainder;
    // UINT64_MAX / 3 is 0x5555555555555555. Three times that is one step short of 2^64, so the
    // quotient, cut toward zero, leaves one step with the sign of the dividend.
    EXPECT_EQ(Fixed128::Divide(-1, 3, &remainder), 0 - Fixed128(0, UINT64_MAX / 3));
    EXPECT_EQ(remainder, 0 - Fixed128(0, 1));
    EXPECT_EQ(Fixed128::Divide(Fixed128::Smallest(), Fixed128::Smallest()), 1);
    EXPECT_THROW(Fixed128::Divide(1, 0), exception::InvalidArgument);

    EXPECT_EQ(Shifted(-3, 33, true), Number(-3 * 0x1p-33));
    EXPECT_EQ(Shifted(3, -33, true), Number(3 * 0x1p33));
    // Without sign extension only the sign bit of -3 is left after 127 places, now as the lowest
    // bit. With it, a count beyond the width leaves nothing but sign bits.
    EXPECT_EQ(Shifted(-3, 127, false), Fixed128(0, 1));
    EXPECT_EQ(Shifted(-3, 200, true), Fixed128(-1, UINT64_MAX));
    EXPECT_EQ(Shifted(-3, -128, true), 0);
}

TEST(TimeValues, RoundByMode)
{
    using enum RoundingMode;
    const struct
    {
        RoundingMode mode;
        double value;
        int rounded;
    } cases[]{{NearestEven, 2.5, 2},
              {NearestEven, 3.5, 4},
              {NearestEven, -2.5, -2},
              {NearestEven, -2.7, -3},
              {NearestEven, -0.2, 0},
              {TowardZero, -2.7, -2},
              {Up, 2.1, 3},
              {Up, -2.1, -2},
              {Down, 2.1, 2},
              {Down, -2.1, -3}};
    for (const auto& [mode, value, rounded] : cases)
    {
        TimeStatus status = TimeStatus::Ok;
        EXPECT_EQ(AbsTime(Number(value)).ToInteger64(TimeUnit::Second, mode, &status), rounded) << value;
        EXPECT_EQ(status, TimeStatus::Ok) << value;
    }
}

TEST(TimeValues, ReportTheFirstError)
{
    const auto statusOf = [](const Fixed128& value, TimeUnit unit, RoundingMode mode) {
        TimeStatus status = TimeStatus::Ok;
        AbsTime(value).ToInteger64(unit, mode, &status);
        return status;
    };
    EXPECT_EQ(statusOf(1, TimeUnit::Second, RoundingMode{5}), TimeStatus::Unrecognised);
    EXPECT_EQ(statusOf(Fixed128::Largest(), TimeUnit::Second, RoundingMode::Up), TimeStatus::OutOfRange);
    // Both errors apply here, and the unknown unit wins over the range.
    EXPECT_EQ(statusOf(Fixed128::Largest(), TimeUnit{0x36CAD7CA}, RoundingMode::Up), TimeStatus::Unrecognised);
    // A signed 64-bit count ends near 9.22e18, so 9e18 attoseconds fit. 1e19 would still fit an
    // unsigned count, and 2e19 exceeds even 2^64, where a wrapped product would be positive and
    // look valid.
    EXPECT_EQ(statusOf(9, TimeUnit::Attosecond, RoundingMode::Up), TimeStatus::Ok);
    EXPECT_EQ(statusOf(10, TimeUnit::Attosecond, RoundingMode::Up), TimeStatus::OutOfRange);
    EXPECT_EQ(statusOf(20, TimeUnit::Attosecond, RoundingMode::Up), TimeStatus::OutOfRange);
}

TEST(TimeValues, ConvertBetweenEpochsAndUnits)
{
    constexpr std::uint64_t Epoch = 95616288000000000;
    EXPECT_EQ(AbsTime::FromFileTime(Epoch), AbsTime());
    // A tick of 100 ns has no exact binary fraction, so the way there and back must round in such
    // a manner that no tick is lost.
    for (const std::uint64_t ticks : {0ULL, Epoch - 1, Epoch + 5, 133537247999999999ULL})
        EXPECT_EQ(AbsTime::FromFileTime(ticks).ToFileTime(), ticks);

    EXPECT_EQ(AbsTime::FromTimeT(0).Floor(), 2082844800);
    EXPECT_EQ(EndOfLeapDay(0.75).ToTimeT(RoundingMode::TowardZero), 1709251199);
    // 62.5 ms become 62 and -187.5 ms become -188, which rules out both cutting and rounding
    // halves away from zero.
    EXPECT_EQ((EndOfLeapDay(0.0625) - EndOfLeapDay(0)).ToMilliseconds(), 62);
    EXPECT_EQ((EndOfLeapDay(0) - EndOfLeapDay(0.1875)).ToMilliseconds(), -188);
    EXPECT_EQ(AbsTime(Number(125.5)).Fraction(TimeUnit::Minute), Number(5.5));
    EXPECT_EQ(AbsTime(Number(-1.25)).FractionalSeconds(), 0.75);
}

TEST(TimeValues, ShowRoundedFractionsBehindTheSeconds)
{
    TimeFormat format{.date = L"%Y-%m-%d %j",
                      .time = L"%H:%M:%S",
                      .fractionDigits = 3,
                      .zone = TimeZone::Utc,
                      .separator = DecimalSeparator::Point};
    EXPECT_STREQ(AbsTimeToString(EndOfLeapDay(0.0123), format).Data(), L"2024-02-29 060 23:59:59.012");
    // 0.9996 rounds to 1.000 at three digits, and the carry has to run through the whole time into
    // the date, from day 060 to day 061.
    EXPECT_STREQ(AbsTimeToString(EndOfLeapDay(0.9996), format).Data(), L"2024-03-01 061 00:00:00.000");
    EXPECT_STREQ(AbsTimeToString(AbsTime(EndOfLeapDay(0) + Fixed128(0, UINT64_MAX)), format).Data(),
                 L"2024-03-01 061 00:00:00.000");

    format = {L"%Y", L"S %#S", 1, TimeZone::Utc, true, L"UTC", DecimalSeparator::Comma};
    EXPECT_STREQ(AbsTimeToString(EndOfLeapDay(0.5), format).Data(), L"S 59,5 UTC 2024");
    // Without a time, the zone's text and the blanks between the parts go as well.
    format.time = L"";
    EXPECT_STREQ(AbsTimeToString(EndOfLeapDay(0.5), format).Data(), L"2024");

    EXPECT_TRUE(AbsTimeToString(AbsTime::Unset()).IsEmpty());
    EXPECT_THROW(AbsTimeToString(AbsTime(), {.fractionDigits = 4}), exception::InvalidArgument);
    // In turn: beyond the year 9999; just over 2^64 ticks of 100 ns, which would wrap to a small
    // count; and before 1601, where file times begin.
    for (const std::int64_t seconds : {300'000'000'000LL, 1'844'674'407'371LL, -20'000'000'000LL})
        EXPECT_THROW(AbsTimeToString(AbsTime(seconds)), exception::OutOfRange) << seconds;
}

TEST(TimeValues, GoFromLocalFieldsToLocalText)
{
    const TimeFormat format{.date = L"%Y-%m-%d", .time = L"%H:%M:%S"};
    EXPECT_STREQ(AbsTimeToString(DateTimeFieldsToAbsTime(2021, 7, 4, 13, 5, 9), format).Data(), L"2021-07-04 13:05:09");
    EXPECT_EQ(DateTimeFieldsToAbsTime(1903, 1, 1, 0, 0, 0), AbsTime());
    EXPECT_EQ(DateTimeFieldsToAbsTime(1950, 1, 1, 0, 0, 0), AbsTime());

    // The C runtime knows no such year, but the system does.
    constexpr std::int64_t HalfAYear = 180LL * 86400;
    EXPECT_STREQ(AbsTimeToString(AbsTime(HalfAYear), {.date = L"%Y", .time = L""}).Data(), L"1904");
    EXPECT_NE(AbsTimeToString(EndOfLeapDay(0)).Find(L"59"), WideString::npos);
}

TEST(TimeValues, TranslateTheLocalesPictures)
{
    // Quotes are dropped, and so are gg and runs such as yyy, while the blanks beside them stay. A
    // percent sign is doubled. An unclosed quote runs to the end, so the last d remains a letter.
    const std::pair<const wchar_t*, const wchar_t*> cases[]{
        {L"dd/MM/yyyy", L"%d/%m/%Y"},   {L"h:mm:ss tt", L"%#I:%M:%S %p"}, {L"dddd 'de' MMMM gg", L"%A de %B "},
        {L"yyy\u5E74 hhh", L"\u5E74 "}, {L"H% 'open d", L"%#H%% open d"},
    };
    for (const auto& [picture, format] : cases)
        EXPECT_STREQ(PictureToTimeFormat(picture).Data(), format);
}

} // namespace
