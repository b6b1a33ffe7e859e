#pragma once

#include "devices/item/uixml_cache.h"
#include "devices/manager/device_manager_interface.h"
#include "framework/commands/command_table.h"
#include "framework/item/data_view_carrier.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/device_item.h"
#include "sdk/sys_framework.h"
#include "sysitem/item_attributes.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

struct MenuWriter;

// The item UI of one device. Each group of members below has a file of its own.
//
// The host calls it on the UI thread. Jobs, the device manager and the framework's notifications call it on theirs, and
// the manager may hold its locks when it does. So m_lock and the lock of the UixmlCache come last in any lock order:
// neither is held with the other, nor across a call to the manager, the host or a plug-in.
class CzxDeviceUI : public WithCommandTable<CzxDeviceUI, CzxDataViewCarrier>,
                    public IzxcDeviceUI,
                    public IzxUixmlItem,
                    public IzxcChildTableDataSource,
                    public IzxCommandFilter
{
public:
    CzxDeviceUI();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxDeviceUI> GetInterfaceMap() noexcept;
    static CommandTable<CzxDeviceUI> GetCommandTable() noexcept;

    // Life cycle and views (device_ui.cpp).

    HRESULT Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI* host,
                       CzxProvider& provider) override;
    STDMETHODIMP UnregisterFromProvider() noexcept override;
    STDMETHODIMP GetStateFlags(UINT32* flags) noexcept override;

    // Following the device (device_ui_changes.cpp). Any thread may call these.

    STDMETHODIMP RefreshBinding() noexcept override;
    STDMETHODIMP RefreshBindingEx() noexcept override;
    STDMETHODIMP NotifyDataChanged() noexcept override;

    // Whether another device of the system has the same name.
    void SetNameConflict(bool conflict) noexcept;

    // Starts afresh with the manager's UIXML documents.
    void ReevaluateUixmlBindings();

    // Names (device_ui_name.cpp).

    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP SetName(BSTR name) noexcept override;
    STDMETHODIMP GetInitialRenameName(BSTR* name) noexcept override;
    STDMETHODIMP GetDeviceDisplayName(BSTR* name) noexcept override;
    STDMETHODIMP GetDeviceUserName(BSTR* name) noexcept override;
    STDMETHODIMP SetPendingName(const wchar_t* name) noexcept override;

    // The device plug-in (device_ui_plugin.cpp).

    STDMETHODIMP GetIcon(IconKind kind, HICON* icon) noexcept override;
    STDMETHODIMP GetHelpInfo(HelpType type, BSTR* path, UINT32* context) noexcept override;
    WideString GetExpertName() const;

    // Relatives (device_ui_relatives.cpp).

    STDMETHODIMP EnumParents(IEnumQZIM** parents) noexcept override;
    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
    STDMETHODIMP EnumBoundItems(IEnumQZIM** items) noexcept override;
    STDMETHODIMP FillChildTable(UINT32 count, const AttributeId* ids, IzxChildTableSink* sink) noexcept override;
    STDMETHODIMP ShowChildItem(GUID child) noexcept override;

    // Commands (device_ui_commands.cpp, device_ui_command_filter.cpp).

    STDMETHODIMP HandleKeyMessage(UINT message, WPARAM key, LPARAM keyData) noexcept override;
    STDMETHODIMP FilterCommand(const MenuItemRecord* record, FilterAction* action, GUID* replacement) noexcept override;

    // The definition and the Settings view (device_ui_uixml.cpp).

    STDMETHODIMP GetEditableItem(IUnknown** item) noexcept override;
    STDMETHODIMP GetPropertyTexts(BSTR* texts) noexcept override;
    STDMETHODIMP GetLoginValue(INT32* value) noexcept override;
    STDMETHODIMP GetOperationState(DeviceOperation* operation) noexcept override;
    STDMETHODIMP GetDefinitionXml(BSTR* xml) noexcept override;
    STDMETHODIMP Reserved9() noexcept override;
    STDMETHODIMP GetVersion(UINT32* version) noexcept override;
    STDMETHODIMP WriteReport(void*, void*, void*, IzxReportWriter* writer) noexcept override;

    // Save and revert (device_ui_save.cpp).

    STDMETHODIMP SetUnsavedChangeCount(UINT32 count) noexcept override;
    STDMETHODIMP GetChangeSet(IUnknown** changes) noexcept override;
    STDMETHODIMP HasNoUnsavedChanges() noexcept override;
    STDMETHODIMP Save() noexcept override;
    STDMETHODIMP SaveWithResultText(BOOL* restart, BSTR* detail) noexcept override;
    STDMETHODIMP Revert() noexcept override;

    // Permissions and passwords (device_ui_permissions.cpp, device_ui_password.cpp).

    STDMETHODIMP GetPermissions(BSTR* permissions) noexcept override;
    STDMETHODIMP ChangeCalibrationPassword() noexcept override;

    // Firmware (device_ui_firmware.cpp, device_ui_firmware_status.cpp).

    STDMETHODIMP StartFirmwareUpdate(const wchar_t* version, UINT32 options) noexcept override;
    STDMETHODIMP StartFirmwareUpdateFromFile(const wchar_t* path, UINT32 options) noexcept override;
    STDMETHODIMP StartFirmwareErase() noexcept override;
    STDMETHODIMP GetFirmwareStatus(INT32* progress, BSTR* detail, INT32* state) noexcept override;

private:
    class CzxCommandJob;
    class CzxPollFirmwareStatusJob;
    class CzxRefreshUixmlPropertiesJob;

    static constexpr INT32 NoExpert = -1;

    // Menus offer no more than this many commands of the definition.
    static constexpr UINT32 MaxUixmlCommands = 32;

    // Whether a change that comes to light is announced to the host or its views.
    enum class Announce : bool
    {
        No,
        Yes,
    };

    enum class WithPosition : bool
    {
        No,
        Yes,
    };

    // The expert through which the device is shown, and the host's plug-in for that expert if there is one.
    struct PluginBinding
    {
        CqzComPtr<IUnknown> plugin;
        INT32 expertIndex = NoExpert;
        WideString expertName;
    };

    // What the next save commits.
    struct PendingEdit
    {
        CqzComPtr<ISysItem> changes{};
        std::optional<WideString> newName{};
        std::optional<WideString> appliedName{}; // given to the device by an attempt whose commit is to be repeated
    };

    struct FirmwarePolling
    {
        std::atomic<bool> running = false;
        std::atomic<UINT32> startCount = 0; // of the operations that this item started
        bool starting = false;              // UI thread only
        bool finished = false;              // UI thread only: the last poll found the device waiting for the user
    };

    // device_ui.cpp
    void AttachDevice();
    HRESULT QuerySystemItem(REFIID iid, void** out);
    HRESULT QueryUixmlItem(REFIID iid, void** out);
    HRESULT CreateItemViews(UINT32 flags, ItemViews& views) override;
    HRESULT RenderZvxFormat(STGMEDIUM& medium) override;
    bool IsLocalSystem() const noexcept;
    WideString GetBindingKey() const;

    const GUID& DeviceKey() const noexcept { return Identity().instance; }
    ItemAttributes Attributes() const noexcept { return m_item.Get(); }
    CqzComPtr<ISysItemProperties> Properties() const noexcept { return Query<ISysItemProperties>(m_item); }

    // device_ui_changes.cpp
    void UpdateBindingKey(const wchar_t* given = nullptr);
    UINT32 FollowUixmlBindings();
    void UpdateUixmlEnabled();
    void UpdateMarked() noexcept;
    void UpdateIcons();
    void UpdateStateIcon() noexcept;

    // device_ui_name.cpp
    WideString GetDisplayName(WithPosition withPosition);

    // device_ui_plugin.cpp
    bool BindDevicePlugin() noexcept;
    PluginBinding FindPluginBinding();
    bool HasOwnIcon(IconKind kind) const noexcept;
    CqzComPtr<IUnknown> GetPlugin() const noexcept;
    INT32 GetExpertIndex() const noexcept;
    HRESULT QueryPlugin(REFIID iid, void** out);

    // device_ui_commands.cpp
    void OnRefreshDevice();
    void OnSaveDevice();
    void OnRevertDevice();
    void OnRenameDevice();
    void OnDeleteDevice();
    void ExecuteUixmlCommand(INT32 index);
    void UpdateSaveState(CommandState& state);
    void UpdateRefreshState(CommandState& state);
    void UpdateRevertState(CommandState& state);
    void UpdateResetState(CommandState& state);
    void UpdateSelfTestState(CommandState& state);
    void UpdateSelfCalibrateState(CommandState& state);
    void UpdateRenameState(CommandState& state);
    void UpdateDeleteState(CommandState& state);
    void UpdateCommandKindState(CommandState& state, BuiltInCommand command);
    void UpdateUixmlCommandState(CommandState& state);
    void LoadUixmlCommands(Announce announce);
    bool HasUixmlCommand(BuiltInCommand command, Announce announce);

    // device_ui_menus.cpp
    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    void AddDeviceOperations(const MenuWriter& menu, UINT32 order);
    std::vector<CzxUixmlCommandInfo> GetMenuCommands();

    // device_ui_operations.cpp
    bool IsPassive() const noexcept;
    void BeginOperation(DeviceOperation operation) noexcept;
    void EndOperation(DeviceOperation operation, HRESULT result, const wchar_t* detail = nullptr) noexcept;

    // device_ui_command_job.cpp
    void OnResetDevice();
    void OnSelfTestDevice();
    void OnSelfCalibrateDevice();
    void RunCommandJob(DeviceOperation operation, const char* traceName, INT32 mode);

    // device_ui_refresh.cpp
    void OnViewShown(LPARAM argument) override;
    void OnRefresh(LPARAM mayDefer) override;
    HRESULT Refresh(bool deferred) override;
    void OnNoDeferredRefresh() override;
    void OnDataViewRefreshed() noexcept;
    void RefreshItem();
    HRESULT RefreshUixmlProperties(HRESULT deviceResult);

    // device_ui_uixml.cpp
    UixmlCache::DefinitionPtr GetDefinition();
    bool HasNameConflict() const noexcept;
    CqzComPtr<ISysItem> CreateEditCopy() const;

    // device_ui_save.cpp
    bool HasUnsavedChanges() const noexcept;
    HRESULT SaveWithPrompts(DeviceOperation operation);
    HRESULT SaveChanges(BOOL* restart, BSTR* detail, DeviceOperation operation);
    HRESULT ApplyChanges(PendingEdit& edit, BOOL& restart, BSTR& detail);
    HRESULT ApplyName(PendingEdit& edit);
    void OfferRestart(const wchar_t* detail);

    // device_ui_permissions.cpp
    bool ArePermissionsEnforced();
    bool PermissionsCount() const noexcept;
    HRESULT RefreshPermissions(Announce announce);
    bool HasPermission(const wchar_t* name) const;
    bool IsPermissionError(HRESULT result) const noexcept;
    HRESULT PromptLogin() noexcept;
    WideString GetSystemAddressText() const;

    // device_ui_password.cpp
    HRESULT AskCalibrationPassword();
    bool IsWorthRepeating(HRESULT commitResult) const noexcept;
    bool AskForNewPassword(ISysItem& copy);
    HRESULT CommitNewPassword(ISysItem& copy);

    // device_ui_firmware.cpp
    using FirmwareStarter = std::function<HRESULT(const wchar_t* key)>;
    HRESULT DoFirmwareOperation(DeviceOperation operation, const FirmwareStarter& start) noexcept;

    // device_ui_firmware_status.cpp
    HRESULT StartFirmwareStatusPolling() noexcept;

    // device_ui_delete.cpp
    HRESULT OnDelete(bool silently) override;
    HRESULT DeleteDevice(bool silently);
    HRESULT DeleteThroughPlugins(bool silently);
    HRESULT DeleteUnhandled(bool silently);

    // Set by Initialize and constant from then on.
    CqzComPtr<IzxcDeviceManager> m_manager;
    CqzComPtr<ISysFramework> m_framework;
    CqzComPtr<ISysItem> m_item;

    mutable Hallmere::CqzCS m_lock;
    WideString m_bindingKey; // names the device to the framework; a rename may change it
    PluginBinding m_binding;
    WideString m_permissions;
    bool m_marked = true; // the device is present
    bool m_nameConflict = false;
    bool m_hasStateIcon = false;

    UixmlCache m_uixml;
    std::atomic<bool> m_hasUixmlBindings = false;
    std::atomic<bool> m_uixmlEnabled = false;
    std::atomic<bool> m_networkDeviceMode = false;
    std::atomic<bool> m_permissionsEnforced = false;
    std::atomic<bool> m_unregistered = false;
    std::atomic<DeviceOperation> m_operation = DeviceOperation::Idle;
    FirmwarePolling m_firmware;

    // UI thread only.
    PendingEdit m_edit;
    UINT32 m_unsavedChangeCount = 0;
    bool m_refreshAwaitsPass = false;
    bool m_calibrationPasswordRequired = false;
};
