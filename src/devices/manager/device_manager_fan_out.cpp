#include "devices/item/device_ui.h"
#include "devices/manager/device_manager.h"
#include "devices/manager/item_readers.h"
#include "devices/manager/name_conflicts.h"
#include "framework/provider/host_services.h"
#include "sdk/item_ids.h"

using Hallmere::CqzLock;

struct CzxDeviceManager::BoundDevice
{
    CqzComPtr<ISysItem> item;
    CqzComPtr<CzxDeviceUI> itemUI;
};

// Creates none.
CqzComPtr<CzxDeviceUI> CzxDeviceManager::FindDeviceUI(const GUID& key) const
{
    const CqzComPtr<CzxProvider> provider = CzxProvider::GetDefault();
    if (!provider)
        return nullptr;
    const CQZIM device = MakeDeviceQZIM(key, m_connection.GetTargetName().Data());
    return dynamic_cast<CzxDeviceUI*>(provider->FindBoundItem(device).Get());
}

// In key order.
std::vector<CzxDeviceManager::BoundDevice> CzxDeviceManager::CollectDeviceUIs() const
{
    std::vector<KeyedItem> devices;
    {
        const CqzLock lock(m_deviceMapLock);
        for (const auto& [key, entry] : m_devices)
            devices.push_back({key, entry.item});
    }

    std::vector<BoundDevice> bound;
    for (KeyedItem& device : devices)
    {
        if (CqzComPtr<CzxDeviceUI> itemUI = FindDeviceUI(device.key))
            bound.push_back({std::move(device.item), std::move(itemUI)});
    }
    return bound;
}

void CzxDeviceManager::RefreshDeviceUIViews() const
{
    for (const BoundDevice& device : CollectDeviceUIs())
        device.itemUI->RunDeferredRefresh();
}

void CzxDeviceManager::ResetDeviceUIsUixml() const
{
    for (const BoundDevice& device : CollectDeviceUIs())
        HostCall([&] { device.itemUI->ReevaluateUixmlBindings(); });

    CQZIM category;
    if (SUCCEEDED(MakeCategoryQZIM(CategoryId::Devices, m_connection.GetTargetName().Data(), category)))
        NotifyHostItem(category, ItemEvent::ChildrenChanged | ItemEvent::Posted);
}

// The caller holds the pass lock, so that an older verdict cannot overwrite a newer one.
void CzxDeviceManager::UpdateNameConflicts() const
{
    std::vector<BoundDevice> listed = CollectDeviceUIs();
    std::erase_if(listed, [](const BoundDevice& device) {
        UINT32 flags = 0;
        return FAILED(device.itemUI->GetStateFlags(&flags)) || !(flags & ItemState::Visible);
    });

    std::vector<ISysItem*> items;
    items.reserve(listed.size());
    for (const BoundDevice& device : listed)
        items.push_back(device.item.Get());

    const std::vector<bool> conflicts = FindNameConflicts(items);
    for (std::size_t index = 0; index < listed.size(); ++index)
        listed[index].itemUI->SetNameConflict(conflicts[index]);
}

bool CzxDeviceManager::IsGoneExpertOfDeviceUI(const GUID& key, const ExpertNames& goneExperts) const
{
    const CqzComPtr<CzxDeviceUI> itemUI = FindDeviceUI(key);
    return !itemUI || goneExperts.contains(itemUI->GetExpertName());
}

// Works out what the change set left open while the device map was locked.
void CzxDeviceManager::Settle(ChangeSet& changes, FollowUp followUp)
{
    // An item UI that works with an expert that is gone makes way for a new one.
    for (const ChangeSet::Withdrawal& withdrawal : std::exchange(changes.withdrawals, {}))
    {
        if (IsGoneExpertOfDeviceUI(withdrawal.key, withdrawal.experts))
            changes.MarkReplaced(withdrawal);
    }

    // A pass finds the containers that devices are in, but not those that they have left.
    const CqzLock lock(m_deviceMapLock);
    if (followUp == FollowUp::RefreshAll)
        m_unreportedLinks.merge(changes.touchedLinks);
    changes.ResolveParents(m_devices);
}

void CzxDeviceManager::NotifyHost(ChangeSet& changes, FollowUp followUp)
{
    const bool mayReplaceItemUIs = !changes.withdrawals.empty();
    Settle(changes, followUp);
    ReportChanges(changes, m_connection.GetTargetName(), followUp);

    // A new item UI knows nothing of its predecessor's name conflict.
    if (mayReplaceItemUIs)
    {
        const PassLock::Guard passLock(m_passLock);
        UpdateNameConflicts();
    }
}
