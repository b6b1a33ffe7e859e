#include "devices/manager/device_manager.h"
#include "devices/manager/item_readers.h"
#include "framework/jobs/async_job.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sysitem/item_attributes.h"
#include "sysitem/item_moniker.h"

#include <utility>

using Hallmere::CqzLock;

// A registration is not ended from within its own delivery.
class CzxDeviceManager::CzxUnregisterJob : public CzxAsyncJobBase
{
public:
    explicit CzxUnregisterJob(CzxDeviceManager& manager) noexcept : m_manager(&manager) {}

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            Require(wantsCompletion) = FALSE;
            const PassLock::Guard passLock(m_manager->m_passLock);
            m_manager->m_connection.UnregisterNotifications();
        });
    }

private:
    CqzComPtr<CzxDeviceManager> m_manager;
};

void CzxDeviceManager::QueueNotifications(NotificationKind kind, IEnumString* itemNames)
{
    std::list<Notification> batch;
    for (TaskMemPtr<wchar_t> name; itemNames && itemNames->Next(1, name.Put(), nullptr) == S_OK;)
        batch.push_back({kind, name.Get()});

    const CqzLock lock(m_flagsLock);
    m_notifications.splice(m_notifications.end(), batch);
}

bool CzxDeviceManager::ProcessNotifications(bool force)
{
    {
        // A pending refresh drains the queue itself.
        const CqzLock lock(m_flagsLock);
        if ((m_refreshPending && !force) || m_notifications.empty())
            return false;
    }

    ChangeSet changes;
    FollowUp followUp = FollowUp::None;
    {
        // The queue is taken under the pass lock, so that a later batch cannot overtake an earlier one.
        const PassLock::Guard passLock(m_passLock);
        const std::list<Notification> batch = [&] {
            const CqzLock lock(m_flagsLock);
            return std::exchange(m_notifications, {});
        }();

        for (const Notification& notification : batch)
        {
            if (ApplyNotification(notification, changes) == FollowUp::RefreshAll)
                followUp = FollowUp::RefreshAll;
        }
        if (followUp == FollowUp::None)
            HostCall([&] { UpdateNameConflicts(); });
    }
    NotifyHost(changes, followUp);
    return followUp == FollowUp::RefreshAll;
}

FollowUp CzxDeviceManager::ApplyNotification(const Notification& notification, ChangeSet& changes)
{
    FollowUp followUp = FollowUp::None;
    const HRESULT result = HostCall([&] {
        switch (notification.kind)
        {
        case NotificationKind::Added:
        case NotificationKind::Changed:
            ThrowIfFailed(UpdateByName(notification.itemName, changes, followUp));
            break;
        case NotificationKind::Removed:
            RemoveByName(notification.itemName, changes);
            break;
        case NotificationKind::Unregister:
            QueueNewJob<CzxUnregisterJob>("zxcat:UnregisterNotifications", *this);
            break;
        }
    });

    // A pass makes up for a change that could not be applied.
    return FAILED(result) ? FollowUp::RefreshAll : followUp;
}

// S_FALSE when the name no longer resolves; E_FAIL before the first discovery.
HRESULT CzxDeviceManager::UpdateByName(const WideString& name, ChangeSet& changes, FollowUp& followUp)
{
    followUp = FollowUp::None;
    const CqzComPtr<ISysFramework> framework = m_connection.GetFramework();
    CqzComPtr<ISysItem> report;
    if (!framework || FAILED(framework->Resolve(name.Data(), report.Put())) || !report)
        return S_FALSE;

    const CqzLock lock(m_deviceMapLock);
    if (!m_knownItems)
        return E_FAIL;

    BOOL expertsGrew = FALSE;
    CqzComPtr<ISysItem> known;
    if (FAILED(m_knownItems->Find(report.Get(), &expertsGrew, known.Put())))
    {
        // Other experts may know the new device too.
        AddNewItem(*report, changes);
        followUp = FollowUp::RefreshAll;
        return S_OK;
    }

    const std::wstring childLink = DeviceLink::ToChildren(known.Get()).name;
    if (GetListLength(report.Get(), attr::ExpertCount) > 1)
        MergeItem(*report, *known, changes, Report::First, expertsGrew);
    else
        MergeSingleReport(*report, *known, expertsGrew, changes);

    // Another link means other children.
    if (DeviceLink::ToChildren(known.Get()).name != childLink)
        followUp = FollowUp::RefreshAll;
    return S_OK;
}

// One expert's report must not replace what the others said, so they are asked again and all are merged as one.
void CzxDeviceManager::MergeSingleReport(ISysItem& report, ISysItem& known, bool expertsGrew, ChangeSet& changes)
{
    if (expertsGrew)
        MergeItem(report, known, changes, Report::Further, true);
    known.ResetProperty(attr::MergeState);

    const WideString reporter = ItemAttributes(&report).String(attr::ExpertName).value_or(L"");
    ExpertNames goneExperts;
    CqzComPtr<ISysItem> joined;
    for (UINT32 index = GetListLength(&known, attr::ExpertCount); index-- > 0;)
    {
        const WideString expert = ItemAttributes(&known).String(attr::ExpertName + index).value_or(L"");
        const CqzComPtr<ISysItem> candidate =
            expert.View() == reporter.View() ? &report : GetExpertObject(known, index, expert);
        if (!candidate)
            goneExperts.insert(expert);
        else if (!joined)
            joined = candidate;
        else
            m_knownItems->Merge(candidate.Get(), joined.Get(), MergeMode::Candidate, FALSE);
    }

    if (joined)
        MergeItem(*joined, known, changes, Report::First, false);
    HandleGoneExperts(known, goneExperts, changes, Loss::FoundOnUpdate);
}

void CzxDeviceManager::RemoveByName(const WideString& name, ChangeSet& changes)
{
    const CqzLock lock(m_deviceMapLock);
    CqzComPtr<ISysItem> known;
    if (!m_knownItems || FAILED(m_knownItems->FindByName(name.Data(), known.Put())) || !known)
        return;

    ExpertNames goneExperts;
    const UINT32 count = GetListLength(known.Get(), attr::ExpertCount);
    for (UINT32 index = 0; index < count; ++index)
    {
        const WideString expert = ItemAttributes(known.Get()).String(attr::ExpertName + index).value_or(L"");
        if (!GetExpertObject(*known, index, expert))
            goneExperts.insert(expert);
    }
    HandleGoneExperts(*known, goneExperts, changes, Loss::Announced);
}

// The caller holds the device-map lock. An item that never took its key leaves the known ones all the same, or the next
// device that it matches would take on what is left of it.
void CzxDeviceManager::HandleGoneExperts(ISysItem& known, const ExpertNames& goneExperts, ChangeSet& changes, Loss loss)
{
    if (goneExperts.empty())
        return;

    const bool isStillProvided = IsStillProvided(known, goneExperts);
    const GUID key = ItemAttributes(&known).Guid(attr::DeviceKey).value_or(GUID_NULL);
    const auto device = m_devices.find(key);
    if (!isStillProvided)
    {
        // One without a key was never listed, so the host has nothing to take away.
        if (key != GUID_NULL)
            changes.MarkRemoved(key, &known);
        if (SUCCEEDED(m_knownItems->Remove(&known)) && device != m_devices.end())
            m_devices.erase(device);
        return;
    }

    // Without a device no item UI stands for the item, to be renewed or replaced.
    if (device == m_devices.end())
        return;
    if (loss == Loss::Announced)
        changes.withdrawals.push_back({key, goneExperts, DeviceLink::ToParent(&known)});
    else
        changes.renewedDevices.insert(key);
}

// What one of the item's experts says of it now; null when that one no longer knows it.
CqzComPtr<ISysItem> CzxDeviceManager::GetExpertObject(ISysItem& known, UINT32 index, const WideString& expert)
{
    const std::optional<WideString> value = ItemAttributes(&known).String(attr::ExpertValue + index);
    WideString moniker;
    if (!value || FAILED(MonikerBuild(SystemAddress::Parse(m_connection.GetTargetName()), expert, *value, moniker)))
        return nullptr;

    CqzComPtr<ISysItem> item;
    return SUCCEEDED(m_connection.GetFramework()->Resolve(moniker.Data(), item.Put())) ? item : nullptr;
}
