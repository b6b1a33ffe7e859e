#include "devices/item/device_ui.h"
#include "devices/item/property_rewrite.h"
#include "framework/module/window_messages.h"
#include "framework/process/restart_prompt.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"

namespace
{

// A name reaches a device through a rename, never through a commit.
bool LeavesNameAlone(ISysItem& changes)
{
    INT32 state = ISysItemProperties2::Unmodified;
    if (const auto properties = Query<ISysItemProperties2>(&changes))
        ThrowIfFailed(properties->QueryAttributeValue(attr::UserName, &state));
    return state == ISysItemProperties2::Unmodified;
}

bool HoldsPassword(ISysItem& changes) noexcept
{
    const auto properties = Query<ISysItemProperties>(&changes);
    return properties && (properties->GetPropertyStatus(attr::CalibrationPassword) == PropertyStatus::HasValue ||
                          properties->GetPropertyStatus(attr::NewCalibrationPassword) == PropertyStatus::HasValue);
}

// Points the changes at the renamed device and takes the name out of them. True when any are left.
bool RetargetChanges(ISysItem& changes, const WideString& key)
{
    std::set<AttributeId> excluded{attr::UserName};
    if (ItemAttributes(&changes).String(attr::ItemKey) != key)
    {
        ThrowIfFailed(changes.SetStringProperty(attr::ItemKey, key.Data()));
        excluded.insert(attr::ItemKey);
    }

    const auto properties = Query<ISysItemProperties>(&changes);
    return !properties || RewriteItemProperties(*properties, excluded);
}

} // namespace

HRESULT CzxDeviceUI::SetUnsavedChangeCount(UINT32 count) noexcept
{
    m_unsavedChangeCount = count;
    return S_OK;
}

bool CzxDeviceUI::HasUnsavedChanges() const noexcept
{
    return m_unsavedChangeCount != 0;
}

HRESULT CzxDeviceUI::HasNoUnsavedChanges() noexcept
{
    return HasUnsavedChanges() ? S_OK : S_FALSE;
}

HRESULT CzxDeviceUI::GetChangeSet(IUnknown** changes) noexcept
{
    return HostCall([&] {
        IUnknown*& out = RequireOut(changes);
        const HRESULT result = m_edit.changes ? S_OK : m_framework->CreateChangeSet(m_edit.changes.Put());
        out = CqzComPtr<ISysItem>(m_edit.changes).Detach();
        return result;
    });
}

HRESULT CzxDeviceUI::Save() noexcept
{
    BOOL restart = FALSE;
    BstrHolder detail;
    return SaveWithResultText(&restart, detail.Put());
}

HRESULT CzxDeviceUI::SaveWithResultText(BOOL* restart, BSTR* detail) noexcept
{
    return HostCall([&] { return SaveChanges(restart, detail, DeviceOperation::Saving); });
}

HRESULT CzxDeviceUI::Revert() noexcept
{
    return HostCall([&] {
        m_edit = {};
        SendToViews(Delivery::Post, ZvxMessage::ViewRevert);
        RefreshItem();
    });
}

// The operation is Saving, or SavingSilently for a rename, which the views have no part in.
HRESULT CzxDeviceUI::SaveWithPrompts(DeviceOperation operation)
{
    BOOL restart = FALSE;
    BstrHolder detail;
    HRESULT result = S_OK;
    do
        result = SaveChanges(&restart, detail.Put(), operation);
    while (result == SysResult::PasswordRequired || (IsPermissionError(result) && PromptLogin() == S_OK));

    if (restart)
        OfferRestart(detail.Get());
    return result;
}

// One attempt.
HRESULT CzxDeviceUI::SaveChanges(BOOL* restart, BSTR* detail, DeviceOperation operation)
{
    if (!m_uixmlEnabled)
        return S_FALSE;
    RequireOut(restart);
    RequireOut(detail);

    RefreshPermissions(Announce::Yes);
    if (!HasPermission(Permission::SetSystemConfiguration))
        return E_ACCESSDENIED;
    if (const HRESULT asked = AskCalibrationPassword(); FAILED(asked))
        return asked;

    const bool silent = operation == DeviceOperation::SavingSilently;
    BeginOperation(operation);
    if (!silent)
        SendToViews(Delivery::Send, ZvxMessage::ViewApply);

    PendingEdit edit = std::exchange(m_edit, {});
    const HRESULT result = HostCall([&] { return ApplyChanges(edit, *restart, *detail); });
    m_calibrationPasswordRequired = result == SysResult::PasswordRequired;

    // The next attempt gets the views' edits anew, but a rename has nobody to ask.
    const bool repeatable = IsWorthRepeating(result);
    if (repeatable)
        m_edit = silent ? std::move(edit) : PendingEdit{.appliedName = std::move(edit.appliedName)};
    edit = {};
    EndOperation(operation, repeatable ? S_FALSE : result, *detail);

    // A view that has a detail or a restart to show keeps what it shows.
    if (result == S_OK && !*restart && !silent && ::SysStringLen(*detail) == 0)
        Revert();
    return result == SysResult::PermissionDenied ? E_ACCESSDENIED : result;
}

HRESULT CzxDeviceUI::ApplyChanges(PendingEdit& edit, BOOL& restart, BSTR& detail)
{
    ISysItem& changes = Require(edit.changes.Get());

    // A system that cannot rename is given the name with the other changes.
    HRESULT result = edit.newName ? ApplyName(edit) : S_OK;
    if (FAILED(result) && result != E_NOTIMPL)
        return result;

    const bool commit =
        edit.appliedName ? RetargetChanges(changes, GetBindingKey()) : result == E_NOTIMPL || LeavesNameAlone(changes);
    if (commit)
        result = m_framework->CommitChanges(&changes, 0, HoldsPassword(changes), &restart, &detail);
    return result == E_NOTIMPL ? S_FALSE : result;
}

// Renames the device, unless an earlier attempt has done so.
HRESULT CzxDeviceUI::ApplyName(PendingEdit& edit)
{
    if (edit.appliedName && edit.appliedName->View() == edit.newName->View())
        return S_OK;

    edit.appliedName.reset();
    BstrHolder newKey;
    const HRESULT result = m_manager->RenameItem(DeviceKey(), BstrHolder(*edit.newName).Get(), newKey.Put());
    if (FAILED(result))
        return result;

    UpdateBindingKey(newKey.Get());
    edit.appliedName = edit.newName;
    return result;
}

void CzxDeviceUI::OfferRestart(const wchar_t* detail)
{
    // A network device restarts by itself; the computer need not.
    if (Attributes().U32(attr::Kind) == DeviceKind::Network)
        return;

    if (IsLocalSystem())
        PromptRestart(CzxProvider::GetDefaultProviderHost().Get(), AskUser::Yes, detail);
    else if (const auto helper = Query<IzxRemoteDeviceHelper>(AsUnknown()))
        helper->PromptRestart(TRUE, detail, m_framework.Get());
}
