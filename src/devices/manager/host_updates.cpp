#include "devices/manager/host_updates.h"

#include "devices/manager/item_readers.h"
#include "framework/module/module_state.h"
#include "framework/provider/host_services.h"
#include "framework/provider/provider.h"
#include "sdk/item_ids.h"
#include "sdk/item_ui.h"

namespace
{

constexpr UINT32 ContainerChanged = ItemEvent::ChildrenChanged | ItemEvent::Posted;

class HostUpdate
{
public:
    HostUpdate(IzxHostContext& context, const WideString& system) noexcept : m_context(context), m_system(system) {}

    void ExchangeItemUIs(const ChangeSet& changes, IzxHostItemSink* sink, FollowUp followUp) const
    {
        if (sink)
            ForEach(changes.removedDevices, [&](const QZIM& device) { sink->ItemRemoved(&device); });
        ForEach(changes.lookedUpDevices, [&](const QZIM& device) { FindItemUI(device); });
        ForEach(changes.renewedDevices, [&](const QZIM& device) {
            if (m_context.RenewItem(&device) == S_OK && followUp == FollowUp::None)
                NotifyHostItem(device, ItemEvent::DeviceRenewed);
        });
    }

    void UpdateTree(const ChangeSet& changes) const
    {
        const auto relist = [](const QZIM& container) { NotifyHostItem(container, ContainerChanged); };
        if (changes.categoryChanged)
            ForCategory(CategoryId::Devices, relist);
        if (changes.networkFolderChanged)
            ForCategory(CategoryId::NetworkDevices, relist);
        ForEach(changes.changedParents, relist);
        ForEach(changes.changedDevices, [&](const QZIM& device) {
            if (!changes.renewedDevices.contains(device.instance))
                NotifyHostItem(device, ItemEvent::DeviceChanged);
        });
    }

    void UpdateDataViews(const ChangeSet& changes) const
    {
        const auto notify = [&](const QZIM& item) { NotifyChildrenChanged(item); };
        if (changes.categoryChildrenChanged)
            ForCategory(CategoryId::Devices, notify);
        if (changes.networkFolderChildrenChanged)
            ForCategory(CategoryId::NetworkDevices, notify);
        ForEach(changes.childrenChanged, notify);
    }

private:
    // A long list does not hold up the host's exit.
    template <class Action>
    void ForEach(const ChangeSet::Keys& devices, Action action) const
    {
        for (auto key = devices.begin(); key != devices.end() && !IsShuttingDown(); ++key)
            action(MakeDeviceQZIM(*key, m_system.Data()));
    }

    template <class Action>
    void ForCategory(const GUID& category, Action action) const
    {
        if (CQZIM record; SUCCEEDED(MakeCategoryQZIM(category, m_system.Data(), record)))
            action(record);
    }

    void NotifyChildrenChanged(const QZIM& item) const noexcept
    {
        if (const auto carrier = Query<IzxcDataViewCarrier>(FindItemUI(item)))
            carrier->NotifyDataChanged();
    }

    // The host creates one when it has none.
    CqzComPtr<IUnknown> FindItemUI(const QZIM& item) const noexcept
    {
        CqzComPtr<IUnknown> itemUI;
        m_context.FindItemUI(&item, itemUI.Put());
        return itemUI;
    }

    IzxHostContext& m_context;
    const WideString& m_system;
};

} // namespace

void ReportChanges(const ChangeSet& changes, const WideString& system, FollowUp followUp)
{
    const CqzComPtr<CzxProvider> provider = CzxProvider::GetDefault();
    const CqzComPtr<IzxHostContext> context = provider ? provider->GetHostContext() : nullptr;
    if (!context || !provider->GetHost())
        return;

    const HostUpdate update(*context, system);
    update.ExchangeItemUIs(changes, provider->GetHostItemSink().Get(), followUp);
    if (followUp == FollowUp::RefreshAll)
        return;
    update.UpdateTree(changes);
    update.UpdateDataViews(changes);
}
