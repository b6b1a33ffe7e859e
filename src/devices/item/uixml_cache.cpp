#include "devices/item/uixml_cache.h"

#include "qz/pkw/osdep/hresult.h"
#include "sysitem/item_attributes.h"

#include <algorithm>

using namespace qz::wdr::uixml;
using Hallmere::CqzLock;

UixmlCache::Commands::Commands(const ItemDefinition& definition, ISysItemProperties* item)
{
    SetFlagFromBoolProperty(item, attr::CanRename, BuiltInCommand::Rename);
    SetFlagFromBoolProperty(item, attr::CanDelete, BuiltInCommand::Delete);

    for (const auto& command : definition.commands)
    {
        if (command->id == command_id::Reset)
            builtIn[BuiltInCommand::Reset] = list.size();
        else if (command->id == command_id::SelfTest)
            builtIn[BuiltInCommand::SelfTest] = list.size();
        list.emplace_back(command);
    }

    // The other commands of a group are the Settings view's to show.
    for (const auto& group : definition.groups)
    {
        const auto selfCalibrate = std::ranges::find_if(
            group->commands, [](const auto& command) { return command->id == command_id::SelfCalibrate; });
        if (selfCalibrate == group->commands.end())
            continue;

        builtIn[BuiltInCommand::SelfCalibrate] = list.size();
        list.emplace_back(*selfCalibrate, group->id);
    }
}

void UixmlCache::Commands::SetFlagFromBoolProperty(ISysItem* item, AttributeId id, BuiltInCommand command)
{
    if (ItemAttributes(item).Bool(id).value_or(false))
        builtIn.try_emplace(command);
    else
        builtIn.erase(command);
}

UixmlCache::DefinitionPtr UixmlCache::GetDefinition(const std::function<DefinitionPtr()>& fetch)
{
    DefinitionPtr fetched;
    for (UINT32 clearCount = 0;; fetched = fetch())
    {
        // A definition that was under way during a Clear may be of the old bindings, and is fetched again.
        const CqzLock lock(m_lock);
        if (!m_definition && clearCount == m_clearCount)
            m_definition = fetched;
        if (m_definition)
            return m_definition;
        clearCount = m_clearCount;
    }
}

void UixmlCache::Clear() noexcept
{
    const CqzLock lock(m_lock);
    m_commands.reset();
    m_definition.Reset();
    ++m_clearCount;
}

std::optional<UixmlCache::Visibility> UixmlCache::LoadCommands(ISysItemProperties* item)
{
    const CqzLock lock(m_lock);
    if (!m_definition)
        return std::nullopt;
    if (m_commands)
        return Visibility::Unchanged;

    m_commands.emplace(*m_definition, item);
    return RunRules(item);
}

UixmlCache::Visibility UixmlCache::UpdateCommands(ISysItemProperties* item)
{
    const CqzLock lock(m_lock);
    if (!m_commands)
        return Visibility::Unchanged;

    m_commands->SetFlagFromBoolProperty(item, attr::CanRename, BuiltInCommand::Rename);
    m_commands->SetFlagFromBoolProperty(item, attr::CanDelete, BuiltInCommand::Delete);
    return RunRules(item);
}

// A condition that cannot be evaluated costs neither the menu nor a notification: the commands keep their states.
UixmlCache::Visibility UixmlCache::RunRules(ISysItemProperties* item) noexcept
{
    bool changed = false;
    HostCall([&] { changed = m_commands->rules.UpdateCommandStates(*m_definition, m_commands->list, item); });
    return changed ? Visibility::Changed : Visibility::Unchanged;
}

const CzxUixmlCommandInfo* UixmlCache::FindBuiltIn(BuiltInCommand command) const
{
    if (!m_commands)
        return nullptr;
    const auto entry = m_commands->builtIn.find(command);
    return entry != m_commands->builtIn.end() && entry->second ? &m_commands->list[*entry->second] : nullptr;
}

bool UixmlCache::Offers(BuiltInCommand command) const
{
    const CqzLock lock(m_lock);
    const CzxUixmlCommandInfo* info = FindBuiltIn(command);
    return info ? info->visible : m_commands && m_commands->builtIn.contains(command);
}

bool UixmlCache::IsEnabled(BuiltInCommand command) const
{
    const CqzLock lock(m_lock);
    const CzxUixmlCommandInfo* info = FindBuiltIn(command);
    return !info || info->enabled;
}

std::vector<CzxUixmlCommandInfo> UixmlCache::GetCommands() const
{
    const CqzLock lock(m_lock);
    return m_commands ? m_commands->list : std::vector<CzxUixmlCommandInfo>();
}

std::optional<CzxUixmlCommandInfo> UixmlCache::GetCommand(std::size_t index) const
{
    const CqzLock lock(m_lock);
    if (!m_commands || index >= m_commands->list.size())
        return std::nullopt;
    return m_commands->list[index];
}
