#include "uixml/model/keyword.h"
#include "uixml/parser/parse_context.h"

#include <utility>

namespace qz::wdr::uixml
{

namespace
{

// Weights and orders are read as unsigned and held as signed.
std::int32_t ReadRank(const Attributes& attributes, std::string_view name, std::int32_t whenEmpty = 0)
{
    return static_cast<std::int32_t>(attributes.Unsigned(name, static_cast<std::uint32_t>(whenEmpty)));
}

} // namespace

// An order holds for the elements that follow in the same item, until one gives another.
DefinitionHeader ParseContext::ReadHeader(const Attributes& attributes, std::int32_t position)
{
    m_currentOrder = ReadRank(attributes, "order", m_currentOrder);
    return {.id = attributes.Identifier("id"),
            .itemId = m_item.itemId,
            .itemExpert = m_item.itemExpert,
            .weight = ReadRank(attributes, "weight"),
            .order = m_currentOrder,
            .position = position};
}

void ParseContext::StartItem(const Attributes& attributes)
{
    m_currentOrder = LastPlace;
    m_itemGroups.clear();
    m_itemCommands.clear();
    m_groupContents.clear();
    m_groupCommands.clear();

    m_item.id = attributes.Identifier("id");
    m_item.itemId = m_item.id;
    m_item.itemExpert = attributes.Identifier("sysexpert");
    m_item.weight = ReadRank(attributes, "weight");
}

void ParseContext::EndItem()
{
    auto item = MakeIntrusive<ItemDefinition>(m_item);
    item->groups.swap(m_itemGroups);
    item->commands.swap(m_itemCommands);
    item->rules.swap(m_itemRules);
    item->delayedTags.swap(m_delayedTags);
    m_definitions.push_back(std::move(item));
    m_groupCounter = 0;
}

void ParseContext::StartGroup(const Attributes& attributes)
{
    m_group = ReadHeader(attributes, ++m_groupCounter);
    m_groupCaption = attributes.Display("caption");
}

void ParseContext::EndGroup()
{
    auto group = MakeIntrusive<GroupDefinition>(m_group);
    group->caption = m_groupCaption;
    group->contents.swap(m_groupContents);
    group->commands.swap(m_groupCommands);
    group->messages.swap(m_groupMessages);
    m_itemGroups.push_back(std::move(group));
    m_positionCounter = 0;
}

void ParseContext::StartProperty(const Attributes& attributes)
{
    ClearFormatAndRange();
    const std::int32_t position = ParentIs("arraytable") ? ++m_columnCounter : ++m_positionCounter;
    m_property = MakeIntrusive<PropertyDefinition>(ReadHeader(attributes, position));

    PropertyFields& property = *m_property;
    property.caption = attributes.Display("caption");
    property.sysAttr = attributes.Unsigned("sysattr");
    property.index = attributes.Unsigned("index");
    property.sysExpert = attributes.Identifier("sysexpert");
    property.writable = attributes.Is("writable", "true");
    property.visibility = ParseKeyword<Visibility>(attributes.Text("visible"), VisibilityKeywords);
    property.delayed = attributes.Is("delayed", "true");
    property.placeholder = attributes.Display("placeholder");
    property.type = ParsePropertyType(attributes.Text("type"));
    if (const auto undefinedIf = attributes.Find("undefinedif"))
        property.undefinedIf.emplace(*undefinedIf);
}

void ParseContext::EndProperty()
{
    if (!m_property)
        return;

    m_property->range = std::move(m_range);
    m_property->format = TakeFormat();
    if (ParentIs("arraytable"))
        m_tableColumns.push_back(std::move(m_property));
    else
        m_groupContents.emplace_back(std::move(m_property));
}

void ParseContext::MarkMultiline()
{
    if (m_property)
        m_property->flags |= PropertyDefinition::MultilineFlag;
}

void ParseContext::StartTable(const Attributes& attributes)
{
    ClearFormatAndRange();
    m_table = MakeIntrusive<TableDefinition>(ReadHeader(attributes, ++m_positionCounter));
    m_table->countAttr = attributes.Unsigned("count");
}

void ParseContext::EndTable()
{
    if (!m_table)
        return;

    m_table->columns.swap(m_tableColumns);
    m_groupContents.emplace_back(std::move(m_table));
    m_columnCounter = 0;
}

void ParseContext::StartMessage(const Attributes& attributes)
{
    StartCharacterData();
    m_message = MakeIntrusive<MessageDefinition>(ReadHeader(attributes, ++m_positionCounter));
    m_message->itemExpert = {};
    m_message->severity = ParseKeyword<MessageSeverity>(attributes.Text("severity"), SeverityKeywords);
    m_message->visible = !attributes.Is("visible", "false");
}

void ParseContext::EndMessage()
{
    Utf8String text = EndCharacterData();
    if (!m_message)
        return;

    m_message->text = std::move(text);
    m_groupMessages.push_back(std::move(m_message));
}

} // namespace qz::wdr::uixml
