#include "standins/host/settings/value_format.h"

#include "qz/pkw/osdep/user_locale.h"
#include "standins/host/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace standin::settings
{
namespace
{

constexpr int SignificantDigits = 12; // hides what scaling adds to the last bits
constexpr int MaxDigits = 20;
constexpr double RoundingTolerance = 1e-9;
constexpr int NotGiven = -1;

std::wstring DecimalSeparator()
{
    return std::wstring(qz::pkw::osdep::GetUserLocaleText(LOCALE_SDECIMAL).View());
}

std::wstring ReplaceFirst(std::wstring text, std::wstring_view piece, std::wstring_view replacement)
{
    if (const std::size_t place = text.find(piece); place != std::wstring::npos && !piece.empty())
        text.replace(place, piece.size(), replacement);
    return text;
}

// The decimals may be NotGiven: then as many as the number needs.
std::wstring NumberText(double number, int decimals, int integerDigits = NotGiven)
{
    char buffer[std::numeric_limits<double>::max_exponent10 + 2 * MaxDigits]{};
    std::to_chars(buffer, std::end(buffer) - 1, number,
                  decimals < 0 ? std::chars_format::general : std::chars_format::fixed,
                  decimals < 0 ? SignificantDigits : std::min(decimals, MaxDigits));

    std::wstring text = FromUtf8(buffer);
    const int sign = text.starts_with(L'-') ? 1 : 0;
    const int digits = static_cast<int>(std::min(text.find(L'.'), text.size())) - sign;
    text.insert(sign, std::max(0, std::min(integerDigits, MaxDigits) - digits), L'0');
    return ReplaceFirst(std::move(text), L".", DecimalSeparator());
}

std::wstring FormatNumber(const XmlElement& format, double number, bool isInteger)
{
    const auto setting = [&](const wchar_t* name) { return static_cast<INT32>(format.Id(name)); };
    const int width = setting(L"width");
    if (width < 1)
        return NumberText(number, setting(L"precision"), setting(L"padding"));
    if (isInteger)
        return NumberText(number, 0, width);

    const int integerDigits =
        number == 0 || !std::isfinite(number) ? 1 : static_cast<int>(std::log10(std::abs(number))) + 1;
    return NumberText(number, std::max(0, std::min(width, MaxDigits) - integerDigits));
}

// In three significant digits.
std::wstring FormatBytes(const XmlElement& format, double size)
{
    static constexpr std::wstring_view Units[] = {L"bytes", L"KB", L"MB", L"GB", L"TB"};
    constexpr double Largest = 1000, Step = 1024, RoundsToThreeDigits = 99.95, RoundsToTwoDigits = 9.995;

    const auto* unit =
        std::ranges::find_if(Units, [&](auto name) { return EqualsIgnoringCase(name, format[L"sourceunits"]); });
    if (unit == std::end(Units))
        return NumberText(size, NotGiven);

    for (; size > Largest && unit + 1 != std::end(Units); ++unit)
        size /= Step;
    const int decimals = unit == Units || size >= RoundsToThreeDigits ? 0 : size >= RoundsToTwoDigits ? 1 : 2;
    return NumberText(size, decimals).append(L" ").append(*unit);
}

} // namespace

std::wstring ValueFormat::Show(const Value& value) const
{
    for (const XmlElement* entry : m_owner.Children(L"map"))
    {
        if (Matches(value, (*entry)[L"value"]))
            return (*entry)[L"caption"];
    }

    const std::optional<double> number = AsNumber(value);
    if (const XmlElement* bytes = m_owner.Child(L"byteformat"); bytes && number)
        return FormatBytes(*bytes, Scaled(*number));
    const XmlElement* format = m_owner.Child(L"numberformat");
    return ToEditText(value) + (format && number ? (*format)[L"units"] : L"");
}

std::wstring ValueFormat::ToEditText(const Value& value) const
{
    if (const auto* text = std::get_if<std::wstring>(&value))
        return *text;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? L"True" : L"False";

    const double number = Scaled(AsNumber(value).value());
    const bool isInteger = TypeOf(value) != PropertyType::Double && number == std::trunc(number);
    const XmlElement* format = m_owner.Child(L"numberformat");
    return format ? FormatNumber(*format, number, isInteger) : NumberText(number, NotGiven);
}

std::optional<Value> ValueFormat::FromEditText(PropertyType type, const std::wstring& text) const
{
    if (type == PropertyType::String || type == PropertyType::Bool)
        return ParseValue(type, text);

    const std::optional<double> typed = ParseNumber(ReplaceFirst(text, DecimalSeparator(), L"."));
    const XmlElement* scale = m_owner.Child(L"linearscale");
    if (!typed || !scale)
        return typed ? NumberAs(type, *typed) : std::nullopt;

    const double number = (*typed - scale->Number(L"offset").value_or(0)) / scale->Number(L"slope").value_or(1);
    const double whole = std::round(number);
    return NumberAs(type, std::abs(number - whole) <= RoundingTolerance * std::abs(whole) ? whole : number);
}

std::wstring ValueFormat::Units() const
{
    const XmlElement* format = m_owner.Child(L"numberformat");
    const XmlElement* bytes = m_owner.Child(L"byteformat");
    std::wstring units = format ? (*format)[L"units"] : bytes ? (*bytes)[L"sourceunits"] : L"";
    return units.erase(0, units.find_first_not_of(L' '));
}

std::wstring ValueFormat::ShowExactly(double number) const
{
    return NumberText(Scaled(number), NotGiven);
}

double ValueFormat::Scaled(double number) const
{
    const XmlElement* scale = m_owner.Child(L"linearscale");
    return scale ? number * scale->Number(L"slope").value_or(1) + scale->Number(L"offset").value_or(0) : number;
}

} // namespace standin::settings
