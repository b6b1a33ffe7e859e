#include "uixml/model/content_definition.h"

#include "uixml/model/constants.h"
#include "uixml/model/item_values.h"
#include "uixml/model/keyword.h"

namespace qz::wdr::uixml
{

IntrusivePtr<ContentDefinition> ContentDefinition::Merge(IntrusivePtr<ContentDefinition> earlier,
                                                         ISysItemProperties* item)
{
    if (earlier->CompareByWeight(*this, item) > 0)
        return earlier;
    return this;
}

NarrowString ContentDefinition::GetMergeKey() const
{
    return id.IsEmpty() ? NarrowString() : GetParsedId();
}

PropertyType ParsePropertyType(std::string_view text)
{
    return ParseKeyword<PropertyType>(text, PropertyTypeKeywords);
}

std::string_view PropertyTypeToText(PropertyType type)
{
    return KeywordOf(type, PropertyTypeKeywords);
}

std::uint32_t PropertyDefinition::GetAttributeId(ISysItemProperties* item) const
{
    return sysAttr + FindExpertPosition(item, sysExpert).value_or(index);
}

bool PropertyDefinition::IsDefined(ISysItemProperties* item) const
{
    const std::uint32_t attribute = GetAttributeId(item);
    if (LacksValue(RequireItem(item), attribute))
        return false;
    return !undefinedIf || !CompareAttributeValue(*item, attribute, *undefinedIf);
}

std::string_view PropertyDefinition::GetVisibilityText() const
{
    return KeywordOf(visibility, VisibilityKeywords);
}

IntrusivePtr<PropertyDefinition> PropertyDefinition::Clone() const
{
    auto clone = MakeIntrusive<PropertyDefinition>(static_cast<const DefinitionHeader&>(*this));
    static_cast<PropertyFields&>(*clone) = *this;
    return clone;
}

IntrusivePtr<ContentDefinition> PropertyDefinition::Merge(IntrusivePtr<ContentDefinition> earlier,
                                                          ISysItemProperties* item)
{
    // Equal merge keys mean equal classes.
    const auto& other = dynamic_cast<const PropertyDefinition&>(*earlier);
    auto merged = ContentDefinition::Merge(earlier, item);
    const PropertyDefinition& winner = merged == this ? *this : other;
    const PropertyDefinition& loser = merged == this ? other : *this;
    if (!winner.caption.IsEmpty() || loser.caption.IsEmpty())
        return merged;

    auto captioned = winner.Clone();
    captioned->caption = loser.caption;
    return captioned;
}

void PropertyDefinition::ResolveConstants(const Constants& constants)
{
    ResolveConstant(caption, constants);
    ResolveConstant(placeholder, constants);
    if (format)
        format->ResolveConstants(constants);
}

NarrowString PropertyDefinition::GetParsedId() const
{
    return "property." + id;
}

void PropertyDefinition::AppendDelayedAttributeIds(std::vector<std::uint32_t>& ids) const
{
    if (!delayed)
        return;

    ids.push_back(sysAttr);
    if (range && range->GetAttributeId() != 0)
        ids.push_back(range->GetAttributeId());
    if (const auto* list = dynamic_cast<const AttributeListRangeInfo*>(range.Get()); list && list->countAttr != 0)
        ids.push_back(list->countAttr);
}

void TableDefinition::ResolveConstants(const Constants& constants)
{
    ResolveEach(columns, constants);
}

NarrowString TableDefinition::GetParsedId() const
{
    return "table." + id;
}

void TableDefinition::AppendDelayedAttributeIds(std::vector<std::uint32_t>& ids) const
{
    const std::size_t before = ids.size();
    for (const auto& column : columns)
        column->AppendDelayedAttributeIds(ids);
    if (ids.size() != before)
        ids.push_back(countAttr);
}

} // namespace qz::wdr::uixml
