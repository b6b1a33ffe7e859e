#include "devices/manager/device_map.h"

#include "sysitem/item_attributes.h"

namespace
{

// Empty when it cannot be read.
BstrHolder ReadLinkName(ISysItem* item, AttributeId id) noexcept
{
    BstrHolder name;
    if (item && FAILED(item->GetStringProperty(id, name.Put())))
        name.Reset();
    return name;
}

} // namespace

DeviceLink DeviceLink::ToParent(ISysItem* item)
{
    return {ItemAttributes(item).U32(attr::Kind), std::wstring(ReadLinkName(item, attr::ParentLink).View())};
}

DeviceLink DeviceLink::ToChildren(ISysItem* item)
{
    const BstrHolder name = ReadLinkName(item, attr::ChildLink);
    if (name.View().empty())
        return {};
    return {ItemAttributes(item).U32(attr::ChildKind), std::wstring(name.View())};
}

DevicePlace ParentFinder::Locate(const DeviceLink& toParent)
{
    if (toParent.kind == DeviceKind::Network)
        return {DevicePlace::Container::NetworkFolder};
    if (const DeviceMap::value_type* parent = FindParentEntry(toParent))
        return {DevicePlace::Container::Device, parent};
    return {DevicePlace::Container::TopLevel};
}

bool ParentFinder::IsTopLevelDevice(ISysItem* item)
{
    return item && Locate(DeviceLink::ToParent(item)).container == DevicePlace::Container::TopLevel;
}

const DeviceMap::value_type* ParentFinder::FindParentEntry(const DeviceLink& link)
{
    if (!link.IsSet())
        return nullptr;
    if (const auto known = m_parents.find(link); known != m_parents.end())
        return known->second;

    while (m_next != m_devices.end())
    {
        const DeviceMap::value_type& device = *m_next++;
        const DeviceLink offered = DeviceLink::ToChildren(device.second.item.Get());
        if (offered.IsSet() && m_parents.try_emplace(offered, &device).second && offered == link)
            return &device;
    }
    return nullptr;
}

bool IsNetworkDevice(ISysItem* item) noexcept
{
    return ItemAttributes(item).U32(attr::Kind) == DeviceKind::Network;
}

bool IsChildOf(const DeviceLink& link, ISysItem* child) noexcept
{
    // The name goes first because it rules out nearly every device, and the kind hardly any.
    return link.IsSet() && ReadLinkName(child, attr::ParentLink).View() == link.name &&
           ItemAttributes(child).U32(attr::Kind) == link.kind;
}
