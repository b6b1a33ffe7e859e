#pragma once

#include "qz/pkw/string.h"

// Floating-point numbers as text. The locale name is "C", "" for the user's locale, one that the system knows
// ("de-DE"), or null for the standard library's global one; any other throws InvalidLocale. Other failures throw
// UnableToConvert.
namespace qz::pkw::osdep
{

inline constexpr const char* ClassicLocaleName = "C";
inline constexpr const char* UserLocaleName = "";

enum class Notation
{
    Fixed,
    Scientific
};

// Skips leading blanks and ignores what follows the number.
double StringToFloat(std::string_view text, const char* localeName);
double StringToFloat(std::wstring_view text, const char* localeName);

// For char and wchar_t.
template <class Char = char>
StringBase<Char> FloatToString(double value, const char* localeName, Notation notation, int precision);

} // namespace qz::pkw::osdep
