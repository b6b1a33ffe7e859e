#pragma once

#include "devices/manager/device_map.h"
#include "devices/manager/expected_experts.h"

#include <set>
#include <vector>

// What one batch of work did to the device map. It is filled under the device-map lock and reported without it.
struct ChangeSet
{
    using Keys = std::set<GUID, GuidLess>;

    // A device that lost some of its experts and keeps others.
    struct Withdrawal
    {
        GUID key;
        ExpertNames experts;
        DeviceLink toParent;
    };

    // Notes that the container in which the item now hangs has changed. The containers of a whole batch are found
    // together, by ResolveParents, so that a batch costs one walk over the devices and not one for each of them.
    void MarkParentChanged(ISysItem* item) { touchedLinks.insert(DeviceLink::ToParent(item)); }
    void ResolveParents(const DeviceMap& devices);

    // The device's item UI is to go, for good or to make way for a new one. Earlier news of the device is dropped.
    void MarkRemoved(const GUID& key, ISysItem* item);
    void MarkReplaced(const Withdrawal& withdrawal);

    // Still to be turned into the fields below.
    std::set<DeviceLink> touchedLinks;
    std::vector<Withdrawal> withdrawals;

    // A container that has "changed" is listed anew in the tree. One whose "children changed" updates its data view.
    bool categoryChanged = false;
    bool categoryChildrenChanged = false;
    bool networkFolderChanged = false;
    bool networkFolderChildrenChanged = false;
    Keys changedParents;
    Keys changedDevices;
    Keys renewedDevices; // in use, and their experts are not the same any more
    Keys removedDevices;
    Keys childrenChanged;
    Keys lookedUpDevices; // need an item UI
};
