#pragma once

#include "qz/pkw/abs_time.h"
#include "qz/pkw/string.h"

#include <ctime>

namespace qz::pkw::osdep
{

AbsTime GetCurrentAbsTime() noexcept;

// Throws OutOfRange unless the time lies after the start of 1970.
AbsTime LocalDateTimeToAbsTime(std::tm localTime);

enum class TimeZone
{
    Utc = 0,
    Local = 1,             // by the rules of the time's own date, where the C runtime knows them
    LocalCurrentOffset = 2 // by today's offset from UTC
};

enum class DecimalSeparator
{
    User = 0,
    Point = 1,
    Comma = 2
};

// By default: the user's date and time, local, in whole seconds.
struct TimeFormat
{
    const wchar_t* date = nullptr; // for wcsftime; null is the user's format, empty leaves the date out
    const wchar_t* time = nullptr; // likewise
    unsigned fractionDigits = 0;   // at most 3
    TimeZone zone = TimeZone::Local;
    bool timeFirst = false;
    const wchar_t* suffix = nullptr; // follows the time after a blank
    DecimalSeparator separator = DecimalSeparator::User;
};

// Empty for the unset time. Throws InvalidArgument, OutOfRange or WinError.
WideString AbsTimeToString(AbsTime value, const TimeFormat& format = {});

// The user's formats, for wcsftime. Each throws WinError.
WideString GetSystemDateFormat();
WideString GetSystemTimeFormat();

// Turns a Windows date or time picture ("dd/MM/yyyy") into a format for wcsftime.
WideString PictureToTimeFormat(std::wstring_view picture);

} // namespace qz::pkw::osdep

// From local time, with months counted from 1. Zero when the fields cannot be converted.
qz::pkw::AbsTime DateTimeFieldsToAbsTime(int year, int month, int day, int hour, int minute, int second) noexcept;
