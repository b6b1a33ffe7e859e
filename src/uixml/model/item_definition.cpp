#include "uixml/model/item_definition.h"

#include "uixml/model/constants.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

template <class Definition>
void SortByOrder(PointerList<Definition>& definitions, ISysItemProperties* item)
{
    std::ranges::stable_sort(definitions,
                             [item](const auto& a, const auto& b) { return CompareDefinitionsByOrder(*a, *b, item); });
}

} // namespace

void MessageDefinition::ResolveConstants(const Constants& constants)
{
    ResolveConstant(text, constants);
}

void GroupDefinition::SortChildren(ISysItemProperties* item)
{
    SortByOrder(contents, item);
    SortByOrder(commands, item);
    SortByOrder(messages, item);
}

void GroupDefinition::ResolveConstants(const Constants& constants)
{
    ResolveConstant(caption, constants);
    ResolveEach(contents, constants);
    ResolveEach(commands, constants);
    ResolveEach(messages, constants);
}

const std::vector<std::uint32_t>& ItemDefinition::GetAttributeIds() const
{
    const std::lock_guard lock(m_attributeIdsLock);
    if (!m_attributeIdsBuilt)
    {
        m_attributeIds = delayedTags;
        for (const auto& group : groups)
        {
            for (const auto& content : group->contents)
                content->AppendDelayedAttributeIds(m_attributeIds);
        }
        m_attributeIdsBuilt = true;
    }
    return m_attributeIds;
}

void ItemDefinition::SortGroups(ISysItemProperties* item)
{
    SortByOrder(groups, item);
}

void ItemDefinition::ResolveConstants(const Constants& constants)
{
    ResolveEach(groups, constants);
    ResolveEach(commands, constants);
    ResolveEach(rules, constants);
}

} // namespace qz::wdr::uixml
