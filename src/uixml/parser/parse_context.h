#pragma once

#include "uixml/model/aggregate_format.h"
#include "uixml/model/constants.h"
#include "uixml/model/item_definition.h"
#include "uixml/model/set_element.h"
#include "uixml/parser/condition_builder.h"
#include "uixml/parser/document_reader.h"

#include <string>

namespace qz::wdr::uixml
{

// The state of one parse of a definitions document. Nesting is not validated: a finished element waits in a list until
// an element that takes such children ends, and is dropped if none does.
class ParseContext final : public ElementHandler
{
public:
    explicit ParseContext(ILaunchStrategy* launchStrategy) : m_launchStrategy(launchStrategy) {}

    // The finished item definitions, with their constants resolved.
    const PointerList<ItemDefinition>& Finish(const WideString& targetHost);

private:
    // parse_definitions.cpp
    struct Element
    {
        std::string_view name;
        void (ParseContext::*start)(const Attributes&);
        void (ParseContext::*end)();
    };

    static const Element* FindElement(std::string_view name);
    void OnStartElement(std::string_view name, const Attributes& attributes) override;
    void OnEndElement(std::string_view name) override;
    void OnCharacterData(std::string_view text) override;
    bool ParentIs(std::string_view name) const;
    void StartCharacterData();
    Utf8String EndCharacterData();
    void StartConstant(const Attributes& attributes);
    void EndConstant();

    // parse_items.cpp
    DefinitionHeader ReadHeader(const Attributes& attributes, std::int32_t position);
    void StartItem(const Attributes& attributes);
    void EndItem();
    void StartGroup(const Attributes& attributes);
    void EndGroup();
    void StartProperty(const Attributes& attributes);
    void EndProperty();
    void MarkMultiline();
    void StartTable(const Attributes& attributes);
    void EndTable();
    void StartMessage(const Attributes& attributes);
    void EndMessage();

    // parse_commands.cpp
    void StartCommand(const Attributes& attributes);
    void EndCommand();
    void StartBrowse(const Attributes& attributes);
    void StartLaunch(const Attributes& attributes);
    void EndAction();
    void StartParameter(const Attributes& attributes);
    void EndParameter();
    void StartRegisteredParameter(const Attributes& attributes);

    // parse_formats.cpp
    void ClearFormatAndRange();
    IntrusivePtr<IFormatInfo> TakeFormat();
    template <class Range>
    Range* StartRange();
    void StartNumberFormat(const Attributes& attributes);
    void StartByteFormat(const Attributes& attributes);
    void StartLinearScale(const Attributes& attributes);
    void StartMap(const Attributes& attributes);
    void StartArrayOptions(const Attributes& attributes);
    void StartBitSetOptions(const Attributes& attributes);
    void StartStringListOptions(const Attributes& attributes);
    void StartConstOptions(const Attributes& attributes);
    void EndConstOptions();
    void StartOption(const Attributes& attributes);
    void StartMinMaxRange(const Attributes& attributes);

    // parse_rules.cpp
    struct OpenRule
    {
        IntrusivePtr<Rule> rule;
        std::size_t outerCases; // the number of cases that were open when it started
        std::uint32_t switchAttribute;
        bool invalid;
    };

    void StartRules(const Attributes& attributes);
    void StartSwitch(const Attributes& attributes);
    void StartIf(const Attributes& attributes);
    void EndIf();
    void StartRule(std::uint32_t switchAttribute, bool invalid);
    void EndRule();
    void InvalidateRuleIf(bool broken);
    Case& PushCase();
    void StartCase(const Attributes& attributes);
    void EndCase();
    void StartDefault(const Attributes& attributes);
    void EndDefault();
    void StartCondition(const Attributes& attributes);
    void EndCondition();
    CaseAction* AddAction(const SetElement& element, const Attributes& attributes);
    void StartSetProperty(const Attributes& attributes);
    void StartSetCommand(const Attributes& attributes);
    void StartSetMessage(const Attributes& attributes);
    void EndSetMessage();

    // The document.
    const IntrusivePtr<ILaunchStrategy> m_launchStrategy;
    std::vector<const Element*> m_ancestors; // of the element being handled; null for those without an entry
    std::string m_characterData;
    std::vector<std::size_t> m_textStarts; // where the text of each open "str", "message" and "setmsg" begins
    std::string m_constantName;
    Constants m_constants;
    PointerList<ItemDefinition> m_definitions;

    // The open item.
    DefinitionHeader m_item;
    std::int32_t m_currentOrder = LastPlace;
    std::int32_t m_groupCounter = 0;
    PointerList<GroupDefinition> m_itemGroups;
    PointerList<CommandDefinition> m_itemCommands;
    PointerList<Rule> m_itemRules;
    std::vector<std::uint32_t> m_delayedTags;

    // The open group.
    DefinitionHeader m_group;
    Utf8String m_groupCaption;
    std::int32_t m_positionCounter = 0;
    PointerList<ContentDefinition> m_groupContents;
    PointerList<CommandDefinition> m_groupCommands;
    PointerList<MessageDefinition> m_groupMessages;
    IntrusivePtr<MessageDefinition> m_message;
    IntrusivePtr<PropertyDefinition> m_property;
    IntrusivePtr<TableDefinition> m_table;
    std::int32_t m_columnCounter = 0;
    PointerList<PropertyDefinition> m_tableColumns;

    // The open command.
    IntrusivePtr<CommandDefinition> m_command;
    IntrusivePtr<CommandAction> m_action;
    std::string m_actionText;
    PointerList<ArgSegmentDefinition> m_parameters;
    IntrusivePtr<SysApiArgSegment> m_parameter;

    // The open property or parameter.
    IntrusivePtr<RangeInfo> m_range;
    IntrusivePtr<IFormatInfo> m_format;
    IntrusivePtr<ScaleInfo> m_scale;
    ValueMap m_valueMap;
    std::vector<Utf8String> m_options;

    // The open rules.
    ConditionBuilder m_conditions;
    std::vector<OpenRule> m_ruleStack;
    PointerList<Case> m_caseStack;
};

} // namespace qz::wdr::uixml
