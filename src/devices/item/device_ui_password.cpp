#include "devices/dialogs/password_dialogs.h"
#include "devices/item/device_ui.h"
#include "framework/provider/host_services.h"
#include "resources/resource_ids.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"

// Whether the user can help a commit along, with the password or a login.
bool CzxDeviceUI::IsWorthRepeating(HRESULT commitResult) const noexcept
{
    return commitResult == SysResult::PasswordRequired || IsPermissionError(commitResult);
}

// Asks once for each commit that wanted the password, and puts it into the changes of the next.
HRESULT CzxDeviceUI::AskCalibrationPassword()
{
    if (!std::exchange(m_calibrationPasswordRequired, false))
        return S_FALSE;

    CzxCalPasswordDlg dialog(GetDisplayName(WithPosition::No));
    if (dialog.DoModal(GetHostMainWindow()) != IDOK)
        return E_ABORT;

    CqzComPtr<IUnknown> changes;
    ThrowIfFailed(GetChangeSet(changes.Put()));
    return m_edit.changes->SetStringProperty(attr::CalibrationPassword, dialog.Password());
}

HRESULT CzxDeviceUI::ChangeCalibrationPassword() noexcept
{
    return HostCall([&] {
        const auto copy = Query<ISysItemProperties>(CreateEditCopy());
        if (!copy)
            return E_NOTIMPL;

        for (HRESULT result = S_FALSE;;)
        {
            RefreshPermissions(Announce::Yes);
            if (IsPermissionError(result) || !HasPermission(Permission::SetSystemConfiguration))
            {
                if (PromptLogin() != S_OK)
                    return S_FALSE;
                result = S_FALSE;
                continue;
            }

            if (!AskForNewPassword(*copy))
                return S_FALSE;
            result = CommitNewPassword(*copy);
            if (!IsWorthRepeating(result))
                return result;
        }
    });
}

// False when the user cancels.
bool CzxDeviceUI::AskForNewPassword(ISysItem& copy)
{
    CzxCalPasswordChangeDlg dialog(GetDisplayName(WithPosition::No));
    if (dialog.DoModal(GetHostMainWindow()) != IDOK)
        return false;

    ThrowIfFailed(copy.SetStringProperty(attr::CalibrationPassword, dialog.OldPassword()));
    ThrowIfFailed(copy.SetStringProperty(attr::NewCalibrationPassword, dialog.NewPassword()));
    return true;
}

HRESULT CzxDeviceUI::CommitNewPassword(ISysItem& copy)
{
    BOOL restart = FALSE;
    BstrHolder detail;
    BeginOperation(DeviceOperation::Saving);
    const HRESULT result = m_framework->CommitChanges(&copy, 0, TRUE, &restart, detail.Put());

    // Not S_OK, from which the views would take it that their edits are saved.
    EndOperation(DeviceOperation::Saving, FAILED(result) && !IsWorthRepeating(result) ? result : S_FALSE);
    if (result == SysResult::PasswordRequired)
        ShowHostMessage(LoadText(IDS_WRONG_CALIBRATION_PASSWORD), MB_ICONEXCLAMATION, IDOK,
                        LoadText(IDS_CHANGE_PASSWORD).Data());
    return result;
}
