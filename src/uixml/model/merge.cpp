#include "uixml/model/merge.h"

#include "uixml/model/folded_name.h"

#include <map>
#include <string>

namespace qz::wdr::uixml
{

namespace
{

// Contents are many and get sorted anyway. The order of the command map is that of an item's commands.
using ContentMap = std::map<std::string, IntrusivePtr<ContentDefinition>>;
using CommandMap = std::map<NarrowString, IntrusivePtr<CommandDefinition>>;

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more)
{
    list.insert(list.end(), more.begin(), more.end());
}

template <class Key, class T>
void AppendWinners(std::vector<T>& list, const std::map<Key, T>& winners)
{
    for (const auto& [key, winner] : winners)
        list.push_back(winner);
}

// Commands without an id go straight to the list. Of the others, the earlier wins a tie.
void EnterCommands(const PointerList<CommandDefinition>& commands, PointerList<CommandDefinition>& anonymous,
                   CommandMap& winners, ISysItemProperties* item)
{
    for (const auto& command : commands)
    {
        if (command->id.IsEmpty())
            anonymous.push_back(command);
        else if (auto& winner = winners[command->id]; !winner || command->CompareByWeight(*winner, item) > 0)
            winner = command;
    }
}

// Likewise, but the later wins a tie.
void EnterContents(const PointerList<ContentDefinition>& contents, PointerList<ContentDefinition>& anonymous,
                   ContentMap& winners, ISysItemProperties* item)
{
    for (const auto& content : contents)
    {
        std::string key = FoldIdentifier(content->GetMergeKey());
        if (key.empty())
            anonymous.push_back(content);
        else if (const auto [entry, isFirst] = winners.try_emplace(std::move(key), content); !isFirst)
            entry->second = content->Merge(entry->second, item);
    }
}

IntrusivePtr<GroupDefinition> MergeGroupDefinitions(const NarrowString& id, const PointerList<GroupDefinition>& groups,
                                                    ISysItemProperties* item)
{
    auto merged = MakeIntrusive<GroupDefinition>(DefinitionHeader{.id = id});
    ContentMap contents;
    CommandMap commands;
    for (const auto& group : groups)
    {
        if (group->CompareByWeight(*merged, item) > 0)
        {
            merged->CopyPresentation(*group);
            merged->caption = group->caption;
        }
        EnterContents(group->contents, merged->contents, contents, item);
        EnterCommands(group->commands, merged->commands, commands, item);
        Append(merged->messages, group->messages);
    }

    AppendWinners(merged->contents, contents);
    AppendWinners(merged->commands, commands);
    merged->SortChildren(item);
    return merged;
}

} // namespace

IntrusivePtr<ItemDefinition> MergeItemDefinitions(const PointerList<ItemDefinition>& bases, ISysItemProperties* item)
{
    auto merged = MakeIntrusive<ItemDefinition>();
    std::map<NarrowString, PointerList<GroupDefinition>> groupsById;
    CommandMap commands;
    for (const auto& base : bases)
    {
        if (base->CompareByWeight(*merged, item) > 0)
            merged->CopyPresentation(*base);
        Append(merged->rules, base->rules);
        Append(merged->delayedTags, base->delayedTags);
        for (const auto& group : base->groups)
            groupsById[group->id].push_back(group);
        EnterCommands(base->commands, merged->commands, commands, item);
    }

    for (const auto& [id, groups] : groupsById)
    {
        if (id.IsEmpty())
            Append(merged->groups, groups);
        else
            merged->groups.push_back(MergeGroupDefinitions(id, groups, item));
    }
    AppendWinners(merged->commands, commands);
    merged->SortGroups(item);
    return merged;
}

} // namespace qz::wdr::uixml
