/*
 * Evaluates a tree of rules against an item and collects the outcome in a change set. A rule tries
 * its cases in order, the case that holds runs its actions and then its nested rules, and an
 * action merges its changes into the one record kept for its target. Constants are resolved along
 * the same tree, in the texts of the actions but not in targets or conditions.
 */
#include "uixml/model/rule.h"

#include "uixml/model/constants.h"
#include "uixml/model/parsed_id.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

IntrusivePtr<IChangeInfo> MakeChangeInfo(std::string_view target)
{
    if (target.starts_with(PropertyPrefix))
        return MakeIntrusive<PropertyChangeInfo>();
    if (target.starts_with(CommandPrefix))
        return MakeIntrusive<CommandChangeInfo>();
    if (target.starts_with(MessagePrefix))
        return MakeIntrusive<MessageChangeInfo>();
    return nullptr;
}

} // namespace

bool Rule::Apply(ISysItemProperties* item, ChangeInfoMap& changeSet) const
{
    // any_of stops at the first case that answers true, so the order of the cases decides and
    // later conditions are not evaluated.
    return std::ranges::any_of(cases, [&](const auto& each) { return each->Apply(item, changeSet); });
}

void Rule::ResolveConstants(const Constants& constants)
{
    ResolveEach(cases, constants);
}

bool Case::Apply(ISysItemProperties* item, ChangeInfoMap& changeSet) const
{
    if (condition && !condition->Evaluate(item))
        return false;

    for (const auto& action : actions)
        action->Apply(changeSet);
    // Whether a nested rule applied is ignored: this case held, so the rule around it stops here
    // either way.
    for (const auto& rule : rules)
        rule->Apply(item, changeSet);
    return true;
}

void Case::ResolveConstants(const Constants& constants)
{
    ResolveEach(actions, constants);
    ResolveEach(rules, constants);
}

void CaseAction::Apply(ChangeInfoMap& changeSet) const
{
    auto entry = changeSet.find(target);
    if (entry == changeSet.end())
    {
        auto record = MakeChangeInfo(target);
        // A target without a known prefix leaves the set as it was, so no null record gets into
        // the map.
        if (!record)
            return;
        entry = changeSet.emplace(target, std::move(record)).first;
    }
    entry->second->AddChanges(changes);
}

void CaseAction::ResolveConstants(const Constants& constants)
{
    for (auto& [change, text] : changes)
        ResolveConstant(text, constants);
}

} // namespace qz::wdr::uixml
