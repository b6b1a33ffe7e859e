#include "uixml/model/item_definition.h"

#include "uixml/model/constants.h"

#include <list>

namespace qz::wdr::uixml
{

namespace
{

// The order depends on reads of the item, which can fail or change meanwhile. A list's sort copes with comparisons that
// contradict each other; the sorts of arrays then run out of bounds.
template <class Definition>
void SortByOrder(PointerList<Definition>& definitions, ISysItemProperties* item)
{
    std::list<IntrusivePtr<Definition>> sorted(definitions.begin(), definitions.end());
    sorted.sort([item](const auto& a, const auto& b) { return CompareDefinitionsByOrder(*a, *b, item); });
    definitions.assign(sorted.begin(), sorted.end());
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
    const pkw::osdep::CriticalSectionGuard guard(m_attributeIdsLock);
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
