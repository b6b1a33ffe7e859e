#include "qz/pkw/osdep/date_time.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/osdep/user_locale.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cwchar>

namespace qz::pkw::osdep
{
namespace
{

constexpr int TmBaseYear = 1900;
constexpr int FirstYear = 1904;
constexpr int LastYear = 9999;
constexpr int DaylightSavingUnknown = -1;
constexpr std::size_t LongestText = 512;

// By the number of fraction digits.
constexpr std::array<unsigned, 4> FractionScales{1, 10, 100, 1000};

constexpr std::wstring_view PatternLetters = L"dMyhHmstg";

// Any other run of a pattern letter shows nothing.
constexpr std::pair<std::wstring_view, std::wstring_view> Directives[]{
    {L"d", L"%#d"},  {L"dd", L"%d"},   {L"ddd", L"%a"}, {L"dddd", L"%A"}, {L"M", L"%#m"},   {L"MM", L"%m"},
    {L"MMM", L"%b"}, {L"MMMM", L"%B"}, {L"y", L"%#y"},  {L"yy", L"%y"},   {L"yyyy", L"%Y"}, {L"h", L"%#I"},
    {L"hh", L"%I"},  {L"H", L"%#H"},   {L"HH", L"%H"},  {L"m", L"%#M"},   {L"mm", L"%M"},   {L"s", L"%#S"},
    {L"ss", L"%S"},  {L"t", L"%p"},    {L"tt", L"%p"},
};

std::tm MakeTm(int year, int month, int day, int hour, int minute, int second) noexcept
{
    std::tm fields{};
    fields.tm_year = year - TmBaseYear;
    fields.tm_mon = std::max(month, INT_MIN + 1) - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = DaylightSavingUnknown;
    return fields;
}

std::tm BreakDown(const FILETIME& fileTime)
{
    SYSTEMTIME time{};
    if (!::FileTimeToSystemTime(&fileTime, &time) || time.wYear > LastYear)
        Throw(exception::OutOfRange());

    using namespace std::chrono;
    const year itsYear(time.wYear);
    std::tm fields = MakeTm(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    fields.tm_wday = time.wDayOfWeek;
    fields.tm_yday =
        static_cast<int>((sys_days(itsYear / time.wMonth / time.wDay) - sys_days(itsYear / 1 / 1)).count());
    return fields;
}

std::tm BreakDown(const AbsTime& value, TimeZone zone, RoundingMode rounding)
{
    if (zone != TimeZone::Utc && zone != TimeZone::LocalCurrentOffset)
    {
        const __time64_t time = value.ToTimeT(rounding);
        if (std::tm fields{}; ::_localtime64_s(&fields, &time) == 0)
            return fields;
    }

    // Beyond these years the tick count could wrap and pass for another time.
    if (AbsTime::FromFileTime(0) > value || AbsTime::FromFileTime(INT64_MAX) < value)
        Throw(exception::OutOfRange());

    const auto utc = std::bit_cast<FILETIME>(value.ToFileTime());
    FILETIME shown = utc;
    if (zone != TimeZone::Utc && !::FileTimeToLocalFileTime(&utc, &shown))
        Throw(exception::OutOfRange());
    return BreakDown(shown);
}

WideString SeparatorText(DecimalSeparator separator)
{
    if (separator == DecimalSeparator::Point)
        return L".";
    return separator == DecimalSeparator::Comma ? L"," : GetUserLocaleText(LOCALE_SDECIMAL);
}

// Writes the fraction behind every seconds directive. Answers the whole second that the rounded fraction belongs to.
AbsTime InsertFraction(WideString& timeFormat, const AbsTime& value, const TimeFormat& format)
{
    const unsigned scale = FractionScales[format.fractionDigits];
    const auto count = static_cast<unsigned>(std::lround(value.Fraction(TimeUnit::Second).ToDouble() * scale));

    // Adding the scale gives the leading zeros, behind a digit that is dropped.
    const WideString fraction = SeparatorText(format.separator) + IntegerToString(scale + count).SubString(1);
    for (std::size_t at = 0; (at = timeFormat.FindChar(L'S', at)) != WideString::npos; ++at)
    {
        const std::wstring_view before = timeFormat.View().substr(0, at);
        if (before.ends_with(L"%") || before.ends_with(L"%#"))
            timeFormat.Replace(at + 1, 0, fraction);
    }
    return AbsTime(Fixed128(value.Floor()) + count / scale);
}

WideString JoinWithBlank(const WideString& first, const WideString& second)
{
    return first.IsEmpty() || second.IsEmpty() ? first + second : first + L' ' + second;
}

void AppendLiteral(WideString& format, std::wstring_view text)
{
    for (const wchar_t c : text)
        format.Append(c == L'%' ? 2 : 1, c);
}

} // namespace

AbsTime GetCurrentAbsTime() noexcept
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return AbsTime::FromFileTime(now);
}

AbsTime LocalDateTimeToAbsTime(std::tm localTime)
{
    const __time64_t time = ::_mktime64(&localTime);
    if (time <= 0)
        Throw(exception::OutOfRange());
    return AbsTime::FromTimeT(time);
}

WideString AbsTimeToString(AbsTime value, const TimeFormat& format)
{
    if (format.fractionDigits >= FractionScales.size())
        Throw(exception::InvalidArgument());
    if (!value.IsSet())
        return {};

    const WideString date = format.date ? format.date : GetSystemDateFormat();
    WideString time = format.time ? format.time : GetSystemTimeFormat();
    if (!time.IsEmpty())
    {
        time = JoinWithBlank(time, format.suffix);
        if (format.fractionDigits != 0)
            value = InsertFraction(time, value, format);
    }

    const WideString whole = format.timeFirst ? JoinWithBlank(time, date) : JoinWithBlank(date, time);
    const std::tm fields = BreakDown(value, format.zone,
                                     format.fractionDigits == 0 ? RoundingMode::NearestEven : RoundingMode::TowardZero);
    std::array<wchar_t, LongestText> text{};
    return {text.data(), std::wcsftime(text.data(), text.size(), whole.Data(), &fields)};
}

WideString GetSystemDateFormat()
{
    return PictureToTimeFormat(GetUserLocaleText(LOCALE_SSHORTDATE));
}

WideString GetSystemTimeFormat()
{
    return PictureToTimeFormat(GetUserLocaleText(LOCALE_STIMEFORMAT));
}

WideString PictureToTimeFormat(std::wstring_view picture)
{
    constexpr wchar_t Quote = L'\'';
    WideString format;
    while (!picture.empty())
    {
        const wchar_t first = picture.front();
        std::size_t used = 1;
        if (first == Quote)
        {
            const std::wstring_view quoted = picture.substr(1, picture.substr(1).find(Quote));
            AppendLiteral(format, quoted);
            used = quoted.size() + 2;
        }
        else if (PatternLetters.find(first) != std::wstring_view::npos)
        {
            used = picture.find_first_not_of(first);
            const auto* found =
                std::ranges::find(Directives, picture.substr(0, used), [](auto row) { return row.first; });
            if (found != std::end(Directives))
                format += found->second;
        }
        else
        {
            AppendLiteral(format, picture.substr(0, 1));
        }
        picture.remove_prefix(std::min(used, picture.size()));
    }
    return format;
}

} // namespace qz::pkw::osdep

qz::pkw::AbsTime DateTimeFieldsToAbsTime(int year, int month, int day, int hour, int minute, int second) noexcept
{
    using namespace qz::pkw;
    if (year < osdep::FirstYear)
        return {};

    try
    {
        return osdep::LocalDateTimeToAbsTime(osdep::MakeTm(year, month, day, hour, minute, second)).CopyValid();
    }
    catch (const exception::Exception&)
    {
        return {};
    }
}
