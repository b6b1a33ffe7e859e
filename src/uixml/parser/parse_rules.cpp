// A malformed rule is not reported. It is marked while it is open, and dropped whole at its end tag.

#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/tokenizer.h"
#include "uixml/parser/parse_context.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

void DropCasesAfterDefault(Rule& rule)
{
    const auto found = std::ranges::find_if(rule.cases, [](const auto& each) { return !each->condition; });
    if (found != rule.cases.end())
        rule.cases.erase(found + 1, rule.cases.end());
}

} // namespace

void ParseContext::StartRules(const Attributes& attributes)
{
    for (pkw::Tokenizer<Utf8String> tags(attributes.Display("delayedtags"), ";"); tags.HasMoreTokens();)
        m_delayedTags.push_back(pkw::osdep::StringToInteger<char, std::uint32_t>(tags.NextToken()));
}

void ParseContext::StartSwitch(const Attributes& attributes)
{
    StartRule(attributes.Unsigned("sysattr"), attributes.HasOtherThan("sysattr"));
}

void ParseContext::StartIf(const Attributes& attributes)
{
    StartRule(0, !attributes.IsEmpty());
    PushCase();
}

void ParseContext::EndIf()
{
    InvalidateRuleIf(m_ruleStack.back().rule->cases.size() != 1);
    EndCase();
    EndRule();
}

void ParseContext::StartRule(std::uint32_t switchAttribute, bool invalid)
{
    // Condition elements that an earlier rule left lying around must not spoil this one.
    m_conditions.Reset();
    m_ruleStack.push_back({MakeIntrusive<Rule>(), m_caseStack.size(), switchAttribute, invalid});
}

void ParseContext::EndRule()
{
    OpenRule closed = std::move(m_ruleStack.back());
    m_ruleStack.pop_back();
    if (closed.invalid || closed.rule->cases.empty())
        return;

    DropCasesAfterDefault(*closed.rule);

    // A rule that stands directly in a switch belongs to no case, and is dropped.
    if (m_caseStack.size() > (m_ruleStack.empty() ? 0 : m_ruleStack.back().outerCases))
        m_caseStack.back()->rules.push_back(std::move(closed.rule));
    else if (m_ruleStack.empty())
        m_itemRules.push_back(std::move(closed.rule));
}

void ParseContext::InvalidateRuleIf(bool broken)
{
    if (broken && !m_ruleStack.empty())
        m_ruleStack.back().invalid = true;
}

Case& ParseContext::PushCase()
{
    const auto& opened = m_caseStack.emplace_back(MakeIntrusive<Case>());
    if (!m_ruleStack.empty())
        m_ruleStack.back().rule->cases.push_back(opened);
    return *opened;
}

void ParseContext::StartCase(const Attributes& attributes)
{
    Case& opened = PushCase();
    if (m_ruleStack.empty())
        return;

    const OpenRule& rule = m_ruleStack.back();
    const bool isInsideSibling = m_caseStack.size() > rule.outerCases + 1;
    const auto value = attributes.Find("value");
    InvalidateRuleIf(isInsideSibling || value.has_value() != (rule.switchAttribute != 0));
    if (value)
        opened.condition = MakeIntrusive<EqElement>(rule.switchAttribute, 0, Utf8String(*value), 0);
}

void ParseContext::EndCase()
{
    InvalidateRuleIf(!m_caseStack.back()->condition);
    m_caseStack.pop_back();
}

void ParseContext::StartDefault(const Attributes& attributes)
{
    PushCase();
    InvalidateRuleIf(!attributes.IsEmpty());
}

void ParseContext::EndDefault()
{
    InvalidateRuleIf(m_caseStack.back()->condition != nullptr);
    m_caseStack.pop_back();
}

void ParseContext::StartCondition(const Attributes&)
{
    m_conditions.ForgetUnknownElements();
}

void ParseContext::EndCondition()
{
    auto outcome = m_conditions.Finish();
    const bool isWellFormed =
        outcome.condition && outcome.isAlone && !outcome.hasUnknownElement && !outcome.hasEmptyNot;
    const bool isWanted = !m_caseStack.empty() && !m_caseStack.back()->condition && !ParentIs("default");
    if (isWellFormed && isWanted)
        m_caseStack.back()->condition = std::move(outcome.condition);
    InvalidateRuleIf(!isWellFormed || !isWanted);
}

// Null outside any case.
CaseAction* ParseContext::AddAction(const SetElement& element, const Attributes& attributes)
{
    if (m_caseStack.empty())
        return nullptr;

    const auto action = MakeIntrusive<CaseAction>(
        MakeParsedId(element.targetPrefix, m_item.itemId, {}, {}, attributes.Identifier("id")));
    for (const auto& [change, name] : element.attributes)
    {
        if (const auto text = attributes.Find(name))
            action->SetChange(change, Utf8String(*text));
    }
    m_caseStack.back()->actions.push_back(action);
    return action.Get();
}

void ParseContext::StartSetProperty(const Attributes& attributes)
{
    AddAction(SetProperty, attributes);
}

void ParseContext::StartSetCommand(const Attributes& attributes)
{
    AddAction(SetCommand, attributes);
}

void ParseContext::StartSetMessage(const Attributes& attributes)
{
    StartCharacterData();
    CaseAction* action = AddAction(SetMessage, attributes);
    if (const auto text = attributes.Find("text"); action && text)
        action->SetChange(Change::Text, Utf8String(*text));
}

void ParseContext::EndSetMessage()
{
    Utf8String text = EndCharacterData();
    if (!text.IsEmpty() && !m_caseStack.empty())
        m_caseStack.back()->actions.back()->SetChange(Change::Text, std::move(text));
}

} // namespace qz::wdr::uixml
