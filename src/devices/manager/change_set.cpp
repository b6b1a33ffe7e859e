#include "devices/manager/change_set.h"

#include <utility>

void ChangeSet::MarkRemoved(const GUID& key, ISysItem* item)
{
    for (Keys* news : {&changedDevices, &renewedDevices, &childrenChanged, &lookedUpDevices})
        news->erase(key);
    std::erase_if(withdrawals, [&](const Withdrawal& withdrawal) { return withdrawal.key == key; });
    removedDevices.insert(key);
    MarkParentChanged(item);

    // Its children move to the top level.
    if (DeviceLink::ToChildren(item).IsSet())
        touchedLinks.emplace();
}

void ChangeSet::MarkReplaced(const Withdrawal& withdrawal)
{
    changedDevices.erase(withdrawal.key);
    renewedDevices.erase(withdrawal.key);
    removedDevices.insert(withdrawal.key);
    lookedUpDevices.insert(withdrawal.key);
    touchedLinks.insert(withdrawal.toParent);
}

void ChangeSet::ResolveParents(const DeviceMap& devices)
{
    ParentFinder finder(devices);
    for (const DeviceLink& link : std::exchange(touchedLinks, {}))
    {
        const DevicePlace place = finder.Locate(link);
        if (place.container == DevicePlace::Container::TopLevel)
        {
            categoryChanged = categoryChildrenChanged = true;
        }
        else if (place.container == DevicePlace::Container::NetworkFolder)
        {
            networkFolderChanged = networkFolderChildrenChanged = true;
        }
        else if (place.parent->second.IsInUse())
        {
            changedParents.insert(place.parent->first);
            childrenChanged.insert(place.parent->first);
        }
    }
}
