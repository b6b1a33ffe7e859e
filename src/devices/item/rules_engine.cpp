#include "devices/item/rules_engine.h"

using namespace qz::wdr::uixml;

bool CzxRulesEngine::UpdateCommandStates(const ItemDefinition& definition, std::span<CzxUixmlCommandInfo> commands,
                                         ISysItemProperties* item)
{
    if (commands.empty() || definition.rules.empty())
        return false;

    ApplyRules(definition, item);
    bool visibilityChanged = false;
    for (CzxUixmlCommandInfo& command : commands)
        visibilityChanged |= UpdateCommandState(command);
    return visibilityChanged;
}

void CzxRulesEngine::ApplyRules(const ItemDefinition& definition, ISysItemProperties* item)
{
    for (const auto& [target, info] : m_changeInfos)
        info->Clear();
    for (const auto& rule : definition.rules)
        rule->Apply(item, m_changeInfos);
}

bool CzxRulesEngine::UpdateCommandState(CzxUixmlCommandInfo& command) const
{
    const auto entry = m_changeInfos.find(command.Key());
    auto* changes = entry == m_changeInfos.end() ? nullptr : dynamic_cast<CommandChangeInfo*>(entry->second.Get());
    if (!changes)
        return false;

    changes->SetDefaults(*command.GetDefinition());
    command.enabled = changes->IsEnabled();
    return std::exchange(command.visible, changes->IsVisible()) != changes->IsVisible();
}
