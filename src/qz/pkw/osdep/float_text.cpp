#include "qz/pkw/osdep/float_text.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/user_locale.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace qz::pkw::osdep
{
namespace
{

// The standard library cannot build any locale but the classic one. Narrow text goes through the wide streams as
// well, since a separator need not be a single byte.
class LocalePunctuation : public std::numpunct<wchar_t>
{
public:
    explicit LocalePunctuation(LCID locale)
        : m_decimal(GetLocaleText(locale, LOCALE_SDECIMAL)), m_thousands(GetLocaleText(locale, LOCALE_STHOUSAND)),
          m_grouping(GetLocaleText(locale, LOCALE_SGROUPING))
    {
    }

protected:
    wchar_t do_decimal_point() const override { return m_decimal.IsEmpty() ? L'.' : m_decimal.At(0); }
    wchar_t do_thousands_sep() const override { return m_thousands.At(0); }

    // Windows writes "3;2;0", where the 0 repeats the last size. A facet repeats it unless told to stop.
    std::string do_grouping() const override
    {
        if (m_thousands.IsEmpty())
            return {};

        std::string sizes;
        for (const wchar_t c : m_grouping)
        {
            if (c == L'0')
                return sizes;
            if (c != L';')
                sizes += static_cast<char>(c - L'0');
        }
        return sizes + char{CHAR_MAX};
    }

private:
    WideString m_decimal;
    WideString m_thousands;
    WideString m_grouping;
};

LCID FindLocale(std::string_view name)
{
    if (name == UserLocaleName)
        return LOCALE_USER_DEFAULT;

    const LCID locale = ::LocaleNameToLCID(WideString(NarrowString(name)).Data(), 0);
    if (locale == 0 || locale == LOCALE_CUSTOM_UNSPECIFIED)
        Throw(exception::InvalidLocale());
    return locale;
}

void ImbueLocale(std::wios& stream, const char* localeName)
{
    if (!localeName)
        return;

    const std::string_view name = localeName;
    if (name == ClassicLocaleName)
        stream.imbue(std::locale::classic());
    else
        stream.imbue(std::locale(std::locale::classic(), new LocalePunctuation(FindLocale(name))));
}

} // namespace

double StringToFloat(std::string_view text, const char* localeName)
{
    // A text that is just a number, as in most documents, is read without the cost of a stream.
    if (localeName && std::string_view(localeName) == ClassicLocaleName)
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
        if (error == std::errc() && end == text.end() && std::isfinite(value))
            return value;
    }
    return StringToFloat(WideString(NarrowString(text)), localeName);
}

double StringToFloat(std::wstring_view text, const char* localeName)
{
    std::wistringstream stream{std::wstring(text)};
    ImbueLocale(stream, localeName);

    double value = 0;
    if (!(stream >> value))
        Throw(exception::UnableToConvert());
    return value;
}

template <class Char>
StringBase<Char> FloatToString(double value, const char* localeName, Notation notation, int precision)
{
    // The stream formats on the stack, and no double has more decimals than this.
    constexpr int GreatestPrecision = 1074;
    if (precision < 0 || precision > GreatestPrecision)
        Throw(exception::UnableToConvert());

    std::wostringstream stream;
    ImbueLocale(stream, localeName);
    stream.precision(precision);
    if (!(stream << (notation == Notation::Scientific ? std::scientific : std::fixed) << value))
        Throw(exception::UnableToConvert());
    return StringBase<Char>(WideString(stream.view()));
}

template NarrowString FloatToString<char>(double, const char*, Notation, int);
template WideString FloatToString<wchar_t>(double, const char*, Notation, int);

} // namespace qz::pkw::osdep
