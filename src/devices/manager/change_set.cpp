#include "devices/manager/change_set.h"

#include <utility>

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
