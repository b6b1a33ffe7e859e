#pragma once

#include "devices/manager/change_set.h"
#include "devices/manager/device_manager_interface.h"
#include "devices/manager/host_updates.h"
#include "devices/manager/pass_lock.h"
#include "devices/manager/system_connection.h"
#include "framework/com/com_object.h"
#include "framework/identity/qzim.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/event.h"

#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CzxDeviceUI;

namespace qz::wdr::uixml
{
class XmlItemManager;
}

// Keeps the devices of one system: has the framework's experts report them, gives each a key that lasts as long as the
// device does, follows the framework's change notifications and tells the host. It is a base of the category that lists
// the devices, and lives as long as that.
//
// The UI thread, the host's workers and the framework's notification thread all call it at once. Locks are taken in
// this order:
//
//   1. the pass lock. Its holder calls the host and the device items, so it is never taken under a lock of theirs;
//   2. the device-map lock. Its holder calls only the framework and the UIXML client;
//   3. the leaves: the flags lock, the connection's locks and a device item's locks. Their holders call at most the
//      framework and take no further lock, except the connection's state lock, which is the innermost of all.
class CzxDeviceManager : public virtual CQZComRoot, public IzxcDeviceManager, public SysNotificationTarget
{
public:
    CzxDeviceManager();
    virtual ~CzxDeviceManager();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxDeviceManager> GetInterfaceMap() noexcept;

    // Life cycle (device_manager.cpp).

    // The manager of the system that the item names. E_FAIL when the host has no such category.
    static HRESULT FindForSystem(const QZIM& item, IzxcDeviceManager** manager) noexcept;

    STDMETHODIMP GetSysApiFramework(ISysFramework** framework) noexcept override;
    STDMETHODIMP Shutdown() noexcept override;

    // Single devices (device_manager_items.cpp, device_manager_rename.cpp).

    STDMETHODIMP AcquireDevice(REFGUID device, IUnknown** item) noexcept override;
    STDMETHODIMP ReleaseDevice(REFGUID device) noexcept override;
    STDMETHODIMP RemoveDevice(REFGUID device) noexcept override;
    STDMETHODIMP RefreshDevice(REFGUID device) noexcept override;
    STDMETHODIMP GetPropertyTexts(BSTR* texts) noexcept override;
    STDMETHODIMP RenameItem(REFGUID device, BSTR name, BSTR* newKey) noexcept override;

    // The tree (device_manager_tree.cpp). GUID_NULL is the parent of the top level.

    STDMETHODIMP EnumChildren(REFGUID parent, IEnumQZIM** children) noexcept override;
    STDMETHODIMP GetParent(REFGUID device, QZIM* parent) noexcept override;
    STDMETHODIMP HasChildren(REFGUID parent) noexcept override;

    // UIXML (device_manager_uixml.cpp).

    STDMETHODIMP RekeyUixmlItem(const wchar_t* oldKey, const wchar_t* newKey) noexcept override;
    STDMETHODIMP UpdateItemBindings(REFGUID device, BOOL* changed) noexcept override;
    STDMETHODIMP UpdateItemBindings(IUnknown* item, BOOL* changed) noexcept override;
    STDMETHODIMP GetItemDefinition(REFGUID device, ItemDefinitionPtr* definition) noexcept override;

    // Refresh passes (device_manager_refresh.cpp).

    // S_FALSE when a refresh is pending already; that one then makes a further pass.
    STDMETHODIMP RefreshAll() noexcept override;
    STDMETHODIMP_(bool) IsRefreshIdle() noexcept override;

    // Change notifications (device_manager_notifications.cpp).

    bool AreNotificationsRegistered() const noexcept override { return m_connection.AreNotificationsRegistered(); }
    void QueueNotifications(NotificationKind kind, IEnumString* itemNames) override;
    bool ProcessNotifications(bool force) override;

protected:
    // What the owning category supplies. No lock but the pass lock is held during these calls.

    // At the start of each pass, and once when the refresh is over.
    virtual void OnRefreshPass(bool started) = 0;

    // Changes whenever the connection to the target is renewed.
    virtual UINT32 GetTargetGeneration() = 0;
    virtual bool IsTargetAvailable() = 0;

    // What the owning category uses.

    SystemConnection& Connection() noexcept { return m_connection; }

    // The known devices keep their GUIDs, and their item keys name the new system. The next pass registers for
    // notifications again.
    void SetTargetName(const WideString& name);

    // Until the pass that was asked for has reported. Window messages flow meanwhile. Throws E_ABORT at shutdown.
    void WaitForRefresh() const;

private:
    class CzxRefreshAllJob;
    class CzxDiscoveryJob;
    class CzxUnregisterJob;

    using XmlItemManager = qz::wdr::uixml::XmlItemManager;
    using Clock = std::chrono::steady_clock;
    using DiscoveryEvents = std::vector<std::shared_ptr<qz::pkw::osdep::Event>>;

    struct Notification
    {
        NotificationKind kind;
        WideString itemName;
    };

    // What lasts from the start of a pass until it is reconciled.
    struct PassState
    {
        std::map<GUID, ExpectedExperts, GuidLess> expectedExperts; // of the devices known at the start
        CqzComPtr<ISysItemCollection> collection;                  // the items reported so far
        std::map<ISysItem*, CqzComPtr<ISysItem>> matches;          // the known item for an entry of the collection
    };

    enum class Report
    {
        First,
        Further,
    };

    enum class Loss
    {
        FoundOnUpdate,
        Announced,
    };

    HRESULT QueryExpertEnumerator(REFIID, void** out);
    HRESULT QueryFramework(REFIID, void** out);

    // The caller holds the device-map lock. Throws E_INVALIDARG for an unknown key.
    DeviceEntry& Entry(const GUID& key);

    // device_manager_rename.cpp
    HRESULT TryRename(const GUID& device, const wchar_t* name, UINT32 flags, BstrHolder& newKey);

    // device_manager_tree.cpp
    std::vector<KeyedItem> CollectChildren(const GUID& parent);

    // device_manager_uixml.cpp
    std::unique_ptr<XmlItemManager> CreateUixmlManager() const;
    HRESULT UpdateItemBindingsCore(ISysItemProperties* item, BOOL* changed);
    void FollowTargetGeneration();

    // device_manager_refresh.cpp
    void RunRefreshAll();
    bool HasPendingRefreshWork();
    void EndRefresh() noexcept;
    Clock::duration GetRefreshDelay(Clock::duration minimum) const noexcept;
    void RunPass();
    DiscoveryEvents StartDiscovery();
    HRESULT Discover(const WideString& expert);

    // device_manager_merge.cpp. Except for the first three, the caller holds the device-map lock.
    void ExpectKnownDevices();
    void ProcessExpertItems(ISysItemEnumerator& items, ChangeSet& changes);
    void Reconcile(ChangeSet& changes);
    void ProcessPassItem(ISysItem& item, ChangeSet& changes);
    void AddOrUpdateItem(ISysItem& item, ChangeSet& changes);
    void AddNewItem(ISysItem& item, ChangeSet& changes);
    void EnterDevice(ISysItem& item, const GUID& key, ChangeSet& changes);
    void MergeItem(ISysItem& item, ISysItem& known, ChangeSet& changes, Report report, bool expertsGrew);
    void ForgetDevice(DeviceMap::iterator device, ChangeSet& changes);
    void WithdrawSilentExperts(const DeviceMap::value_type& device, const ExpertNames& experts, ChangeSet& changes);
    bool IsStillProvided(ISysItem& known, const ExpertNames& goneExperts);
    DeviceMap::iterator FindDevice(ISysItem& known);
    ExpectedExperts* FindExpectedExperts(ISysItem& known);

    // device_manager_notifications.cpp
    FollowUp ApplyNotification(const Notification& notification, ChangeSet& changes);
    HRESULT UpdateByName(const WideString& name, ChangeSet& changes, FollowUp& followUp);
    void MergeSingleReport(ISysItem& report, ISysItem& known, bool expertsGrew, ChangeSet& changes);
    void RemoveByName(const WideString& name, ChangeSet& changes);
    void HandleGoneExperts(ISysItem& known, const ExpertNames& goneExperts, ChangeSet& changes, Loss loss);
    CqzComPtr<ISysItem> GetExpertObject(ISysItem& known, UINT32 index, const WideString& expert);

    // device_manager_fan_out.cpp. The caller holds no lock but the pass lock.
    struct BoundDevice;
    CqzComPtr<CzxDeviceUI> FindDeviceUI(const GUID& key) const;
    std::vector<BoundDevice> CollectDeviceUIs() const;
    void RefreshDeviceUIViews() const;
    void ResetDeviceUIsUixml() const;
    void UpdateNameConflicts() const;
    void Settle(ChangeSet& changes, FollowUp followUp = FollowUp::None);
    void NotifyHost(ChangeSet& changes, FollowUp followUp = FollowUp::None);
    bool IsGoneExpertOfDeviceUI(const GUID& key, const ExpertNames& goneExperts) const;

    SystemConnection m_connection{*this};

    // Held for a pass, a batch of notifications or a rename, so that none sees another half done.
    PassLock m_passLock;

    mutable Hallmere::CqzCS m_deviceMapLock;
    CqzComPtr<ISysItemCollection> m_knownItems; // the items of m_devices; null until the first discovery
    DeviceMap m_devices;
    PassState m_pass;
    std::set<DeviceLink> m_unreportedLinks;  // of the containers that the next pass is to report as changed
    std::unique_ptr<XmlItemManager> m_uixml; // has no lock of its own; null until it is first needed
    UINT32 m_targetGeneration = 0;           // the one that m_uixml was made for

    mutable Hallmere::CqzCS m_flagsLock;
    bool m_refreshPending = false; // a refresh job is queued or running
    bool m_refreshRequested = false;
    std::list<Notification> m_notifications;
    qz::pkw::osdep::Event m_refreshDone{qz::pkw::osdep::ResetMode::Manual, true};

    std::optional<Clock::time_point> m_lastPassStart; // the pending refresh job's alone
};
