#pragma once

#include "devices/dialogs/device_dialog.h"
#include "devices/dialogs/password_text.h"

// The passwords are those typed when the user pressed OK. They are wiped with the dialog object: pass them on as they
// are, and make no copy.

// Announces itself to the host's main window while it is open.
class CzxCalPasswordDlg : public CzxDeviceDlg
{
public:
    explicit CzxCalPasswordDlg(WideString deviceName);

    const wchar_t* Password() const noexcept { return m_password.Data(); }

private:
    void OnInitDialog() override;
    void OnCommand(UINT control, UINT notification) override;
    void OnOk() override;
    winui::MessageResult OnMessage(const winui::Message& message) override;

    void Announce(HWND dialog) const noexcept;

    PasswordText m_password;
};

class CzxCalPasswordChangeDlg : public CzxDeviceDlg
{
public:
    explicit CzxCalPasswordChangeDlg(WideString deviceName);

    const wchar_t* OldPassword() const noexcept { return m_oldPassword.Data(); }
    const wchar_t* NewPassword() const noexcept { return m_newPassword.Data(); }

private:
    void OnCommand(UINT control, UINT notification) override;
    void OnOk() override;
    winui::MessageResult OnMessage(const winui::Message& message) override;

    void OnChangePasswordFields();
    void OnKillFocusPasswordFields();
    bool IsConfirmed() const;
    bool IsFilled(UINT edit) const noexcept;

    PasswordText m_oldPassword;
    PasswordText m_newPassword;
};
