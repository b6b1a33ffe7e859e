#include "devices/dialogs/password_dialogs.h"

#include "framework/module/window_messages.h"
#include "resources/resource_ids.h"

CzxCalPasswordDlg::CzxCalPasswordDlg(WideString deviceName) : CzxDeviceDlg(IDD_CAL_PASSWORD, std::move(deviceName)) {}

void CzxCalPasswordDlg::OnInitDialog()
{
    Announce(Handle());
    CzxDeviceDlg::OnInitDialog();
}

void CzxCalPasswordDlg::OnCommand(UINT control, UINT notification)
{
    if (control == IDC_PASSWORD && notification == EN_CHANGE)
        ::EnableWindow(Control(IDOK), ::GetWindowTextLengthW(Control(IDC_PASSWORD)) > 0);
}

void CzxCalPasswordDlg::OnOk()
{
    m_password.ReadFrom(Control(IDC_PASSWORD));
}

winui::MessageResult CzxCalPasswordDlg::OnMessage(const winui::Message& message)
{
    if (message.id == WM_DESTROY)
    {
        Announce(nullptr);
        WipeEditControl(Control(IDC_PASSWORD));
    }
    return std::nullopt;
}

void CzxCalPasswordDlg::Announce(HWND dialog) const noexcept
{
    if (MainWindow())
        ::SendMessageW(MainWindow(), ZvxMessage::SetModalDialog, 0, reinterpret_cast<LPARAM>(dialog));
}

CzxCalPasswordChangeDlg::CzxCalPasswordChangeDlg(WideString deviceName)
    : CzxDeviceDlg(IDD_CAL_PASSWORD_CHANGE, std::move(deviceName))
{
}

void CzxCalPasswordChangeDlg::OnCommand(UINT control, UINT notification)
{
    if (notification == EN_CHANGE)
        OnChangePasswordFields();
    else if (notification == EN_KILLFOCUS && control != IDC_PASSWORD)
        OnKillFocusPasswordFields();
}

void CzxCalPasswordChangeDlg::OnOk()
{
    m_oldPassword.ReadFrom(Control(IDC_PASSWORD));
    m_newPassword.ReadFrom(Control(IDC_NEW_PASSWORD));
}

winui::MessageResult CzxCalPasswordChangeDlg::OnMessage(const winui::Message& message)
{
    constexpr COLORREF Red = RGB(255, 0, 0);

    if (message.id == WM_DESTROY)
    {
        for (const UINT edit : {IDC_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD})
            WipeEditControl(Control(edit));
    }
    if (message.id != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(message.lParam) != Control(IDC_PASSWORD_MISMATCH))
        return std::nullopt;

    const auto dc = reinterpret_cast<HDC>(message.wParam);
    ::SetTextColor(dc, Red);
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH));
}

void CzxCalPasswordChangeDlg::OnChangePasswordFields()
{
    const bool confirmed = IsConfirmed();
    ::EnableWindow(Control(IDOK), confirmed && (IsFilled(IDC_PASSWORD) || IsFilled(IDC_NEW_PASSWORD)));
    if (confirmed)
        ::ShowWindow(Control(IDC_PASSWORD_MISMATCH), SW_HIDE);
}

// The warning waits until a field is left, so that it does not show while the confirmation is being typed.
void CzxCalPasswordChangeDlg::OnKillFocusPasswordFields()
{
    if (IsFilled(IDC_CONFIRM_PASSWORD) && !IsConfirmed())
        ::ShowWindow(Control(IDC_PASSWORD_MISMATCH), SW_SHOW);
}

bool CzxCalPasswordChangeDlg::IsConfirmed() const
{
    return PasswordText(Control(IDC_NEW_PASSWORD)) == PasswordText(Control(IDC_CONFIRM_PASSWORD));
}

bool CzxCalPasswordChangeDlg::IsFilled(UINT edit) const noexcept
{
    return ::GetWindowTextLengthW(Control(edit)) > 0;
}
