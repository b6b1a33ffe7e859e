#include "uixml/model/logic_element.h"

#include "sysitem/item_attributes.h"
#include "uixml/model/item_values.h"

#include <algorithm>
#include <utility>

namespace qz::wdr::uixml
{

namespace
{

bool HasValue(ISysItemProperties& item, AttributeId attribute)
{
    return item.GetPropertyStatus(attribute) == PropertyStatus::HasValue;
}

// 0 unless the attribute holds an integer.
std::int32_t ReadCount(ISysItemProperties& item, AttributeId attribute)
{
    const ItemAttributes attributes(&item);
    const auto type = HasValue(item, attribute) ? attributes.Type(attribute) : std::nullopt;
    if (type == PropertyType::Int32)
        return attributes.I32(attribute).value_or(0);
    if (type == PropertyType::UInt32)
        return static_cast<std::int32_t>(attributes.U32(attribute).value_or(0));
    return 0;
}

} // namespace

bool LogicElement::Evaluate(ISysItemProperties* item, std::uint32_t attribute) const
{
    return Holds(RequireItem(item), attribute);
}

bool AndElement::Holds(ISysItemProperties& item, std::uint32_t attribute) const
{
    return std::ranges::all_of(children, [&](const auto& child) { return child->Evaluate(&item, attribute); });
}

bool OrElement::Holds(ISysItemProperties& item, std::uint32_t attribute) const
{
    return std::ranges::any_of(children, [&](const auto& child) { return child->Evaluate(&item, attribute); });
}

bool NotElement::Holds(ISysItemProperties& item, std::uint32_t attribute) const
{
    return child && !child->Evaluate(&item, attribute);
}

EqElement::EqElement(std::uint32_t attribute, std::uint32_t offset, Utf8String expected, std::uint32_t countAttribute)
    : value(std::move(expected)), countAttr(countAttribute)
{
    sysAttr = attribute;
    index = offset;
}

bool EqElement::Holds(ISysItemProperties& item, std::uint32_t attribute) const
{
    if (countAttr == 0)
        return HasValue(item, Tested(attribute)) && Matches(item, Tested(attribute));

    const std::uint32_t count = BoundListLength(ReadCount(item, countAttr));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (Matches(item, sysAttr + i))
            return true;
    }
    return false;
}

bool EqElement::Matches(ISysItemProperties& item, std::uint32_t attribute) const
{
    return ItemAttributes(&item).Type(attribute) && CompareAttributeValue(item, attribute, value);
}

// An attribute whose status is a failure exists, though it cannot be read just now.
bool HasElement::Holds(ISysItemProperties& item, std::uint32_t attribute) const
{
    return item.GetPropertyStatus(Tested(attribute)) <= PropertyStatus::HasValue;
}

} // namespace qz::wdr::uixml
