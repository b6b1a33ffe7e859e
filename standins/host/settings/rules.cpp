#include "standins/host/settings/rules.h"

#include "standins/host/core/text.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

bool AttributeEquals(const XmlElement& test, ISysItem& device)
{
    const bool searchesList = test.Id(L"count") != 0;
    const AttributeId first = test.Id(L"sysattr") + (searchesList ? 0 : test.Id(L"index"));
    const UINT32 count = searchesList ? ReadCount(device, test.Id(L"count")) : 1;
    for (UINT32 i = 0; i < count; ++i)
    {
        if (const std::optional<Value> value = ReadValue(device, first + i); value && Matches(*value, test[L"value"]))
            return true;
    }
    return false;
}

bool Holds(const XmlElement& test, ISysItem& device)
{
    const auto holds = [&](const XmlElement& child) { return Holds(child, device); };
    if (test.name == L"eq")
        return AttributeEquals(test, device);
    if (test.name == L"has")
        return ReadValue(device, test.Id(L"sysattr") + test.Id(L"index")).has_value();
    if (test.name == L"or")
        return std::ranges::any_of(test.children, holds);
    if (test.name == L"not")
        return std::ranges::none_of(test.children, holds);
    return std::ranges::all_of(test.children, holds);
}

} // namespace

Rules::Rules(const std::vector<const XmlElement*>& items, ISysItem& device)
{
    for (const XmlElement* item : items)
    {
        if (const XmlElement* rules = item->Child(L"rules"))
            Apply(*rules, device);
    }
}

const std::wstring& Rules::Get(const XmlElement& target, std::wstring_view attribute) const
{
    for (const XmlElement* action : ActionsOn(target))
    {
        if (action->Has(attribute))
            return (*action)[attribute];
    }
    return target[attribute];
}

bool Rules::IsTrue(const XmlElement& target, std::wstring_view attribute) const
{
    return EqualsIgnoringCase(Get(target, attribute), L"true");
}

const std::wstring& Rules::TextOf(const XmlElement& message) const
{
    for (const XmlElement* action : ActionsOn(message))
    {
        if (!action->text.empty())
            return action->text;
    }
    return message.text;
}

// The parent holds actions and switches.
void Rules::Apply(const XmlElement& parent, ISysItem& device)
{
    for (const XmlElement& child : parent.children)
    {
        if (child.Has(L"parsedid"))
            m_actions.push_back(&child);
        if (child.name != L"switch")
            continue;

        const auto chosen = std::ranges::find_if(child.children, [&](const XmlElement& branch) {
            const XmlElement* condition = branch.Child(L"condition");
            return !condition || Holds(*condition, device);
        });
        if (chosen != child.children.end())
            Apply(*chosen, device);
    }
}

// A target's id starts with the first letter of its kind: "p:meter.range".
std::vector<const XmlElement*> Rules::ActionsOn(const XmlElement& target) const
{
    const std::wstring id = target.name.substr(0, 1) + L':' + target[L"itemid"] + L'.' + target[L"id"];
    std::vector<const XmlElement*> actions = m_actions;
    std::erase_if(actions, [&](const XmlElement* action) { return !EqualsIgnoringCase((*action)[L"parsedid"], id); });
    return actions;
}

} // namespace standin::settings
