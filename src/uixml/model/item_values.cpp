#include "uixml/model/item_values.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/float_text.h"
#include "qz/pkw/osdep/integer_text.h"
#include "sysitem/attribute_value.h"
#include "sysitem/item_attributes.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

std::optional<std::uint32_t> FindExpert(const ItemAttributes& item, const NarrowString& expert, std::uint32_t from)
{
    if (expert.IsEmpty())
        return std::nullopt;

    const WideString name(expert);
    const std::uint32_t count = BoundListLength(item.I32(attr::ExpertCount).value_or(0));
    for (std::uint32_t position = from; position < count; ++position)
    {
        if (item.String(attr::ExpertName + position) == name)
            return position;
    }
    return std::nullopt;
}

} // namespace

ISysItemProperties& RequireItem(ISysItemProperties* item)
{
    if (!item)
        Throw(pkw::exception::InvalidArgument());
    return *item;
}

bool LacksValue(ISysItemProperties& item, AttributeId attribute)
{
    return item.GetPropertyStatus(attribute) == PropertyStatus::NoValue;
}

std::uint32_t BoundListLength(std::int32_t count) noexcept
{
    return static_cast<std::uint32_t>(std::clamp<std::int32_t>(count, 0, attr::MaxListLength));
}

std::optional<std::uint32_t> FindExpertPosition(ISysItemProperties* item, const NarrowString& expert)
{
    return FindExpert(item, expert, 0);
}

std::optional<std::int32_t> FindExpertWeight(ISysItemProperties* item, const NarrowString& expert)
{
    for (auto position = FindExpert(item, expert, 0); position; position = FindExpert(item, expert, *position + 1))
    {
        if (const auto weight = ItemAttributes(item).I32(attr::ExpertWeight + *position))
            return weight;
    }
    return std::nullopt;
}

bool StringToBoolean(const Utf8String& text, const char* trueText, const char* falseText)
{
    if (text == trueText)
        return true;
    if (text != falseText)
        Throw(pkw::exception::UnableToConvert());
    return false;
}

bool TextEquals(const Utf8String& text, bool value)
{
    return StringToBoolean(text, TrueText, FalseText) == value;
}

bool TextEquals(const Utf8String& text, std::int32_t value)
{
    return pkw::osdep::StringToInteger<char, std::int32_t>(text) == value;
}

bool TextEquals(const Utf8String& text, std::uint32_t value)
{
    return pkw::osdep::StringToInteger<char, std::uint32_t>(text) == value;
}

bool TextEquals(const Utf8String& text, double value)
{
    return pkw::osdep::StringToFloat(text.View(), pkw::osdep::ClassicLocaleName) == value;
}

bool TextEquals(const Utf8String& text, const Utf8String& value)
{
    return text == value;
}

bool CompareAttributeValue(ISysItemProperties& item, AttributeId attribute, const Utf8String& text)
{
    return std::visit(Overloaded{[](std::monostate) { return false; },
                                 [&](const WideString& value) { return TextEquals(text, Utf8String(value)); },
                                 [&](auto value) { return TextEquals(text, value); }},
                      ReadAttributeValue(item, attribute));
}

} // namespace qz::wdr::uixml
