#include "devices/manager/device_manager.h"
#include "devices/manager/device_order.h"
#include "devices/manager/item_readers.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/item/item_ui.h"
#include "framework/provider/host_services.h"
#include "sdk/item_ids.h"

#include <algorithm>
#include <functional>
#include <ranges>

using Hallmere::CqzLock;

namespace
{

bool IsNetworkFolder(const GUID& id) noexcept
{
    return id == CategoryId::NetworkDevices || id == CategoryId::RemoteNetworkDevices;
}

CQZIM CategoryOf(const WideString& system, const GUID& category)
{
    CQZIM record;
    ThrowIfFailed(MakeCategoryQZIM(category, system.Data(), record));
    return record;
}

// A device is listed once the host has an item UI for it, and that one wants to be seen.
bool IsListed(const CzxProvider* provider, const QZIM& device) noexcept
{
    const CqzComPtr<CzxItemUI> itemUI = provider ? provider->FindBoundItem(device) : nullptr;
    UINT32 flags = 0;
    return itemUI && SUCCEEDED(itemUI->GetStateFlags(&flags)) && (flags & ItemState::Visible);
}

template <class Predicate>
std::vector<KeyedItem> Collect(const DeviceMap& devices, Predicate matches)
{
    std::vector<KeyedItem> found;
    for (const auto& [key, entry] : devices)
    {
        if (matches(entry.item.Get()))
            found.push_back({key, entry.item});
    }
    return found;
}

template <class Predicate>
HRESULT HasAny(const DeviceMap& devices, Predicate matches)
{
    const auto item = [](const DeviceMap::value_type& device) { return device.second.item.Get(); };
    return std::ranges::any_of(devices, matches, item) ? S_OK : S_FALSE;
}

} // namespace

std::vector<KeyedItem> CzxDeviceManager::CollectChildren(const GUID& parent)
{
    const CqzLock lock(m_deviceMapLock);
    if (IsNetworkFolder(parent))
        return Collect(m_devices, IsNetworkDevice);

    if (parent == GUID_NULL)
    {
        ParentFinder finder(m_devices);
        return Collect(m_devices, [&](ISysItem* item) { return finder.IsTopLevelDevice(item); });
    }

    const DeviceLink link = DeviceLink::ToChildren(Entry(parent).item.Get());
    return link.IsSet() ? Collect(m_devices, std::bind_front(IsChildOf, link)) : std::vector<KeyedItem>();
}

HRESULT CzxDeviceManager::EnumChildren(REFGUID parent, IEnumQZIM** children) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(children);
        if (!m_connection.GetFramework(0))
            return S_FALSE;

        std::vector<KeyedItem> devices = CollectChildren(parent);
        SortDevicesForDisplay(devices);

        const WideString system = m_connection.GetTargetName();
        const CqzComPtr<CzxProvider> provider = CzxProvider::GetDefault();
        std::vector<CQZIM> records;
        for (const KeyedItem& device : devices)
        {
            if (CQZIM record = MakeDeviceQZIM(device.key, system.Data()); IsListed(provider.Get(), record))
                records.push_back(std::move(record));
        }
        if (parent == GUID_NULL)
            records.push_back(CategoryOf(system, CategoryId::NetworkDevices));

        result = CreateComObject<CzxpEnumQZIMOnSTL>(std::move(records)).Detach();
        return S_OK;
    });
}

HRESULT CzxDeviceManager::GetParent(REFGUID device, QZIM* parent) noexcept
{
    return HostCall([&] {
        QZIM& result = Require(parent);
        const WideString system = m_connection.GetTargetName();

        GUID category = CategoryId::Devices;
        if (!IsNetworkFolder(device))
        {
            // A device without an item is listed nowhere, so it has no parent either.
            const CqzLock lock(m_deviceMapLock);
            ISysItem* const item = Entry(device).item.Get();
            if (!item)
                ThrowHResult(E_INVALIDARG);
            const DevicePlace place = ParentFinder(m_devices).Locate(DeviceLink::ToParent(item));
            if (place.container == DevicePlace::Container::Device)
                return CopyQZIM(result, MakeDeviceQZIM(place.parent->first, system.Data()));
            if (place.container == DevicePlace::Container::NetworkFolder)
                category = CategoryId::NetworkDevices;
        }
        CopyQZIM(result, CategoryOf(system, category));
    });
}

HRESULT CzxDeviceManager::HasChildren(REFGUID parent) noexcept
{
    return HostCall([&] {
        const CqzLock lock(m_deviceMapLock);
        if (IsNetworkFolder(parent))
            return HasAny(m_devices, IsNetworkDevice);

        const DeviceLink link = DeviceLink::ToChildren(Entry(parent).item.Get());
        return link.IsSet() ? HasAny(m_devices, std::bind_front(IsChildOf, link)) : S_FALSE;
    });
}
