#pragma once

#include "qz/pkw/osdep/critical_section.h"
#include "uixml/model/command_definition.h"
#include "uixml/model/content_definition.h"
#include "uixml/model/rule.h"

#include <cstdint>
#include <vector>

namespace qz::wdr::uixml
{

enum class MessageSeverity : std::uint32_t
{
    Info,
    Warning,
    Error,
};

class MessageDefinition final : public DefinitionBase
{
public:
    using DefinitionBase::DefinitionBase;

    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    Utf8String text;
    MessageSeverity severity = MessageSeverity::Info;
    bool visible = true;
};

class GroupDefinition final : public DefinitionBase
{
public:
    using DefinitionBase::DefinitionBase;

    void SortChildren(ISysItemProperties* item);
    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    Utf8String caption;
    PointerList<ContentDefinition> contents;
    PointerList<CommandDefinition> commands;
    PointerList<MessageDefinition> messages;
};

// What the explorer shows for one kind of system item or, once merged, for one item.
class ItemDefinition final : public DefinitionBase
{
public:
    using DefinitionBase::DefinitionBase;

    // The attributes that are read late: the delayed tags, then those behind each delayed property. It is built on
    // first use, from any thread, and may hold duplicates.
    const std::vector<std::uint32_t>& GetAttributeIds() const;

    void SortGroups(ISysItemProperties* item);
    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    PointerList<GroupDefinition> groups;
    PointerList<CommandDefinition> commands; // those outside any group
    PointerList<Rule> rules;
    std::vector<std::uint32_t> delayedTags;

private:
    mutable pkw::osdep::CriticalSection m_attributeIdsLock;
    mutable std::vector<std::uint32_t> m_attributeIds;
    mutable bool m_attributeIdsBuilt = false;
};

} // namespace qz::wdr::uixml
