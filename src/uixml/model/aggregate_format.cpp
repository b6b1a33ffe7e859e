#include "uixml/model/aggregate_format.h"

#include "sysitem/attribute_value.h"
#include "uixml/model/constants.h"
#include "uixml/model/item_values.h"

#include <cmath>
#include <limits>
#include <utility>

namespace qz::wdr::uixml
{

namespace
{

template <class Integer>
bool IsExactly(double value)
{
    using Limits = std::numeric_limits<Integer>;
    return value >= Limits::min() && value <= Limits::max() && value == std::trunc(value);
}

} // namespace

bool ValueMap::Insert(Utf8String value, Utf8String caption)
{
    return entries.emplace(std::move(value), std::move(caption)).second;
}

AggregateFormatInfo::AggregateFormatInfo(ValueMap valueMap, IntrusivePtr<IFormatInfo> formatter,
                                         IntrusivePtr<ScaleInfo> scale)
    : m_valueMap(std::move(valueMap)),
      m_formatter(formatter ? std::move(formatter) : MakeIntrusive<DefaultFormatInfo>()), m_scale(std::move(scale))
{
}

void AggregateFormatInfo::ResolveConstants(const Constants& constants)
{
    for (auto& [value, caption] : m_valueMap.entries)
        ResolveConstant(caption, constants);
    m_formatter->ResolveConstants(constants);
}

template <class Value>
const Utf8String* AggregateFormatInfo::FindCaption(const Value& value, ForDisplay forDisplay) const
{
    if (forDisplay == ForDisplay::No)
        return nullptr;
    for (const auto& [text, caption] : m_valueMap.entries)
    {
        if (TextEquals(text, value))
            return &caption;
    }
    return nullptr;
}

Utf8String AggregateFormatInfo::FormatString(const Utf8String& value, ForDisplay forDisplay) const
{
    const Utf8String* caption = FindCaption(value, forDisplay);
    return caption ? *caption : m_formatter->FormatString(value, forDisplay);
}

Utf8String AggregateFormatInfo::FormatBool(bool value, ForDisplay forDisplay) const
{
    const Utf8String* caption = FindCaption(value, forDisplay);
    return caption ? *caption : m_formatter->FormatBool(value, forDisplay);
}

Utf8String AggregateFormatInfo::FormatDouble(double value, ForDisplay forDisplay) const
{
    if (const Utf8String* caption = FindCaption(value, forDisplay))
        return *caption;
    return m_formatter->FormatDouble(Scales(forDisplay) ? m_scale->Scale(value) : value, forDisplay);
}

Utf8String AggregateFormatInfo::FormatInt(std::int32_t value, ForDisplay forDisplay) const
{
    if (const Utf8String* caption = FindCaption(value, forDisplay))
        return *caption;
    return Scales(forDisplay) ? FormatScaled(m_scale->Scale(value)) : m_formatter->FormatInt(value, forDisplay);
}

Utf8String AggregateFormatInfo::FormatUInt(std::uint32_t value, ForDisplay forDisplay) const
{
    if (const Utf8String* caption = FindCaption(value, forDisplay))
        return *caption;
    return Scales(forDisplay) ? FormatScaled(m_scale->Scale(value)) : m_formatter->FormatUInt(value, forDisplay);
}

// A scaled integer stays an integer for as long as one can hold it.
Utf8String AggregateFormatInfo::FormatScaled(double scaled) const
{
    if (IsExactly<std::int32_t>(scaled))
        return m_formatter->FormatInt(static_cast<std::int32_t>(scaled), ForDisplay::Yes);
    if (IsExactly<std::uint32_t>(scaled))
        return m_formatter->FormatUInt(static_cast<std::uint32_t>(scaled), ForDisplay::Yes);
    return m_formatter->FormatDouble(scaled, ForDisplay::Yes);
}

Utf8String AggregateFormatInfo::FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                                    ForDisplay forDisplay) const
{
    const Overloaded format{
        [&](std::monostate) { return m_formatter->FormatItemAttribute(item, attribute, forDisplay); },
        [&](bool value) { return FormatBool(value, forDisplay); },
        [&](std::int32_t value) { return FormatInt(value, forDisplay); },
        [&](std::uint32_t value) { return FormatUInt(value, forDisplay); },
        [&](double value) { return FormatDouble(value, forDisplay); },
        [&](const WideString& value) { return FormatString(Utf8String(value), forDisplay); },
    };
    return std::visit(format, ReadAttributeValue(RequireItem(item), attribute));
}

} // namespace qz::wdr::uixml
