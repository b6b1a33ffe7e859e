#include "uixml/model/format_info.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/float_text.h"
#include "qz/pkw/osdep/integer_text.h"
#include "sysitem/attribute_value.h"
#include "uixml/model/constants.h"
#include "uixml/model/item_values.h"
#include "uixml/model/keyword.h"

#include <algorithm>
#include <cmath>

namespace qz::wdr::uixml
{

using namespace pkw::osdep;

namespace
{

constexpr int DefaultDecimals = 6;

// No double has more digits on either side of its point. A document that asks for more gets this many.
constexpr std::int32_t MaxDigits = 1074;

Utf8String FixedText(double value, int decimals, const char* localeName)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    try
    {
        return Utf8String(FloatToString<wchar_t>(value, localeName, Notation::Fixed, decimals));
    }
    catch (const pkw::exception::UnableToConvert&)
    {
        return {};
    }
}

// As many as are not zero, up to six, and at least one.
std::int32_t AutomaticDecimals(double value)
{
    const Utf8String text = FixedText(value, DefaultDecimals, ClassicLocaleName);
    const std::size_t point = text.FindChar('.');
    if (point == Utf8String::npos)
        return 1;
    return std::max(static_cast<std::int32_t>(text.View().find_last_not_of('0') - point), 1);
}

std::int32_t DecimalsForSignificantDigits(double value, std::int32_t digits)
{
    const bool hasLogarithm = value != 0 && std::isfinite(value);
    const auto integerDigits = 1 + (hasLogarithm ? static_cast<std::int32_t>(std::log10(std::abs(value))) : 0);
    return std::max(std::min(digits, MaxDigits) - integerDigits, 0);
}

// 0 for what is neither a number nor a text.
double ReadAsDouble(ISysItemProperties* item, AttributeId attribute)
{
    return std::visit(Overloaded{[](std::monostate) { return 0.0; }, [](bool) { return 0.0; },
                                 [](const WideString& text) { return StringToFloat(text.View(), ClassicLocaleName); },
                                 [](auto number) { return static_cast<double>(number); }},
                      ReadAttributeValue(RequireItem(item), attribute));
}

// Three significant digits, once rounded.
int DecimalsForSize(double size)
{
    constexpr double RoundsToHundred = 99.95;
    constexpr double RoundsToTen = 9.995;
    return size >= RoundsToHundred ? 0 : size < RoundsToTen ? 2 : 1;
}

} // namespace

Utf8String DefaultFormatInfo::FormatDouble(double value, ForDisplay) const
{
    return FixedText(value, DefaultDecimals, UserLocaleName);
}

Utf8String DefaultFormatInfo::FormatUInt(std::uint32_t value, ForDisplay) const
{
    return Utf8String(IntegerToString(value));
}

Utf8String DefaultFormatInfo::FormatInt(std::int32_t value, ForDisplay) const
{
    return Utf8String(IntegerToString(value));
}

Utf8String DefaultFormatInfo::FormatBool(bool value, ForDisplay) const
{
    return value ? TrueText : FalseText;
}

Utf8String DefaultFormatInfo::FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                                  ForDisplay forDisplay) const
{
    switch (const PropertyType type = ReadAttributeType(RequireItem(item), attribute))
    {
    case PropertyType::Bool:
        return FormatBool(std::get<bool>(ReadAttributeValue(*item, attribute)), forDisplay);
    case PropertyType::Time:
        return Utf8String(AbsTimeToString(ReadAttributeTime(*item, attribute)));
    default:
        return Utf8String(ItemAttributeValueToText(*item, attribute, type));
    }
}

void NumberFormatInfo::ResolveConstants(const Constants& constants)
{
    ResolveConstant(units, constants);
}

Utf8String NumberFormatInfo::FormatDouble(double value, ForDisplay forDisplay) const
{
    if (width >= 1)
        return FormatNumber(value, NotGiven, DecimalsForSignificantDigits(value, width), forDisplay);
    return FormatNumber(value, padding, precision < 0 ? AutomaticDecimals(value) : precision, forDisplay);
}

Utf8String NumberFormatInfo::FormatUInt(std::uint32_t value, ForDisplay forDisplay) const
{
    return FormatInteger(value, forDisplay);
}

Utf8String NumberFormatInfo::FormatInt(std::int32_t value, ForDisplay forDisplay) const
{
    return FormatInteger(value, forDisplay);
}

Utf8String NumberFormatInfo::FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                                 ForDisplay forDisplay) const
{
    return FormatDouble(ReadAsDouble(item, attribute), forDisplay);
}

Utf8String NumberFormatInfo::FormatInteger(double value, ForDisplay forDisplay) const
{
    if (width >= 1)
        return FormatNumber(value, width, 0, forDisplay);
    return FormatNumber(value, padding, std::max(precision, 0), forDisplay);
}

// Zeros fill the part before the point up to pad characters, of which a minus sign is one.
Utf8String NumberFormatInfo::FormatNumber(double value, std::int32_t pad, std::int32_t decimals,
                                          ForDisplay forDisplay) const
{
    Utf8String text = FixedText(value, std::min(decimals, MaxDigits), ClassicLocaleName);
    const auto least = static_cast<std::size_t>(std::clamp(pad, 0, MaxDigits));
    const std::size_t beforePoint = std::min(text.FindChar('.'), text.Length());
    if (std::isfinite(value) && beforePoint < least)
        text.Replace(text.View().starts_with('-') ? 1 : 0, 0, Utf8String(least - beforePoint, '0'));
    if (forDisplay == ForDisplay::Yes)
        text += units;
    return text;
}

Utf8String ByteFormatInfo::FormatDouble(double value, ForDisplay forDisplay) const
{
    static constexpr std::string_view SourceUnitKeywords[] = {"bytes", "kb", "mb"};
    static constexpr std::string_view Suffixes[] = {" bytes", " KB", " MB", " GB", " TB"};
    constexpr double LargestShown = 1000;
    constexpr double UnitStep = 1024;

    if (forDisplay == ForDisplay::No || !std::isfinite(value))
        return DefaultFormatInfo::FormatDouble(value, forDisplay);

    const auto sourceUnit = FindKeyword(sourceUnits, SourceUnitKeywords);
    if (!sourceUnit)
        return FixedText(value, DecimalsForSize(value), UserLocaleName);

    std::size_t unit = *sourceUnit;
    for (; value > LargestShown; ++unit)
        value /= UnitStep;
    Utf8String text = FixedText(value, unit == 0 ? 0 : DecimalsForSize(value), UserLocaleName);
    if (!text.IsEmpty()) // a failed conversion shows no unit either
        text.Append(KeywordOf(unit, Suffixes));
    return text;
}

Utf8String ByteFormatInfo::FormatUInt(std::uint32_t value, ForDisplay forDisplay) const
{
    return FormatDouble(value, forDisplay);
}

Utf8String ByteFormatInfo::FormatInt(std::int32_t value, ForDisplay forDisplay) const
{
    return FormatDouble(value, forDisplay);
}

Utf8String ByteFormatInfo::FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                               ForDisplay forDisplay) const
{
    return FormatDouble(ReadAsDouble(item, attribute), forDisplay);
}

} // namespace qz::wdr::uixml
