#pragma once

#include "framework/com/guid_order.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/sys_item.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct DeviceEntry
{
    bool IsInUse() const noexcept { return users > 0; }

    CqzComPtr<ISysItem> item;

    // The item UIs that hold the device. A new one may acquire it before the host lets go of its predecessor.
    std::uint32_t users = 0;
};

// The devices of one system, by their keys.
using DeviceMap = std::map<GUID, DeviceEntry, GuidLess>;

struct KeyedItem
{
    GUID key;
    CqzComPtr<ISysItem> item;
};

// The framework hands out no tree. A device is the child of another when the link by which it refers to its parent is
// the one that the other offers. Links are read afresh for every question, so the answers follow the framework.
struct DeviceLink
{
    // How the item refers to its parent.
    static DeviceLink ToParent(ISysItem* item);

    // How children refer to the item.
    static DeviceLink ToChildren(ISysItem* item);

    bool IsSet() const noexcept { return kind && !name.empty(); }
    auto operator<=>(const DeviceLink&) const = default;

    std::optional<std::uint32_t> kind;
    std::wstring name;
};

// Where a device hangs in the tree.
struct DevicePlace
{
    enum class Container
    {
        TopLevel,
        NetworkFolder,
        Device,
    };

    Container container;
    const DeviceMap::value_type* parent = nullptr; // only for Container::Device
};

// Places any number of devices for the price of at most one walk over the map. It must not outlive a change of the map.
class ParentFinder
{
public:
    explicit ParentFinder(const DeviceMap& devices) noexcept : m_devices(devices), m_next(devices.begin()) {}

    DevicePlace Locate(const DeviceLink& toParent);
    bool IsTopLevelDevice(ISysItem* item);

private:
    // The first one in key order.
    const DeviceMap::value_type* FindParentEntry(const DeviceLink& link);

    const DeviceMap& m_devices;
    DeviceMap::const_iterator m_next; // the first device that has not been read
    std::map<DeviceLink, const DeviceMap::value_type*> m_parents;
};

bool IsNetworkDevice(ISysItem* item) noexcept;

// The link is the parent's DeviceLink::ToChildren.
bool IsChildOf(const DeviceLink& link, ISysItem* child) noexcept;
