#include "devices/manager/name_conflicts.h"

#include "devices/manager/item_readers.h"
#include "sysitem/item_attributes.h"

#include <map>

namespace
{

// The expert that lists a device once more under its alias.
constexpr wchar_t AliasExpert[] = L"corvane";

constexpr INT32 DefaultNameCheck = -1;

// The mode is that of the first device.
bool MayShareName(ISysItem* device, ISysItem* other, INT32 mode)
{
    // The user could do nothing about it.
    if (ItemAttributes(device).Bool(attr::CanRename) == false && ItemAttributes(other).Bool(attr::CanRename) == false)
        return true;
    if (mode == NameCheck::Strict)
        return false;

    WideString alias = ItemAttributes(device).String(attr::Alias).value_or(L"");
    if (alias.IsEmpty())
    {
        std::swap(device, other);
        alias = ItemAttributes(device).String(attr::Alias).value_or(L"");
    }

    const std::optional<std::uint32_t> index = FindIndexedStringProperty(other, AliasExpert);
    return !alias.IsEmpty() && index &&
           ItemAttributes(other).String(attr::ExpertValue + *index).value_or(L"").View() == alias.View();
}

} // namespace

std::vector<bool> FindNameConflicts(std::span<ISysItem* const> devices)
{
    std::vector<bool> conflicts(devices.size());

    // By name, the first device that carries it and those that may share it with that one.
    std::map<WideString, std::vector<std::size_t>> tolerated;
    for (std::size_t index = 0; index < devices.size(); ++index)
    {
        const ItemAttributes device(devices[index]);
        const INT32 mode = device.I32(attr::NameCheckMode).value_or(DefaultNameCheck);
        WideString name = device.String(attr::UserName).value_or(L"");
        if (mode == NameCheck::None || name.IsEmpty())
            continue;

        std::vector<std::size_t>& holders = tolerated[std::move(name)];
        if (holders.empty() ||
            (!conflicts[holders.front()] && MayShareName(devices[index], devices[holders.front()], mode)))
        {
            holders.push_back(index);
            continue;
        }

        conflicts[index] = true;
        for (const std::size_t holder : holders)
            conflicts[holder] = true;
    }
    return conflicts;
}
