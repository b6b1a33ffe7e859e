#include "devices/dialogs/choice_dialogs.h"

#include "resources/resource_ids.h"

CzxResetModeDlg::CzxResetModeDlg(WideString deviceName) : CzxDeviceDlg(IDD_RESET_MODE, std::move(deviceName)) {}

void CzxResetModeDlg::OnInitDialog()
{
    CzxDeviceDlg::OnInitDialog();
    ::CheckRadioButton(Handle(), IDC_RESET_HARDWARE, IDC_RESET_SETTINGS, IDC_RESET_HARDWARE);
}

void CzxResetModeDlg::OnOk()
{
    m_mode = IsChecked(IDC_RESET_SETTINGS) ? DeviceResetMode::SoftwareSettings : DeviceResetMode::Hardware;
}

CzxSelfTestModeDlg::CzxSelfTestModeDlg(WideString deviceName, UINT32 offeredModes)
    : CzxDeviceDlg(IDD_SELF_TEST_MODE, std::move(deviceName)), m_offeredModes(offeredModes)
{
}

void CzxSelfTestModeDlg::OnInitDialog()
{
    CzxDeviceDlg::OnInitDialog();
    if (!Offers(SelfTestMode::Intermediate))
    {
        RemoveMode(IDC_SELF_TEST_INTERMEDIATE, IDC_SELF_TEST_INTERMEDIATE_HINT, IDC_SELF_TEST_BASIC_HINT,
                   {IDC_SELF_TEST_FULL, IDC_SELF_TEST_FULL_HINT, IDOK, IDCANCEL});
    }
    else if (!Offers(SelfTestMode::Full))
    {
        RemoveMode(IDC_SELF_TEST_FULL, IDC_SELF_TEST_FULL_HINT, IDC_SELF_TEST_INTERMEDIATE_HINT, {IDOK, IDCANCEL});
    }
    ::CheckRadioButton(Handle(), IDC_SELF_TEST_BASIC, IDC_SELF_TEST_FULL, IDC_SELF_TEST_BASIC);
}

void CzxSelfTestModeDlg::OnOk()
{
    if (IsChecked(IDC_SELF_TEST_FULL))
        m_mode = SelfTestMode::Full;
    else
        m_mode = IsChecked(IDC_SELF_TEST_INTERMEDIATE) ? SelfTestMode::Intermediate : SelfTestMode::Basic;
}

bool CzxSelfTestModeDlg::Offers(SelfTestMode mode) const noexcept
{
    return (m_offeredModes & (1U << static_cast<INT32>(mode))) != 0;
}

// Hides a mode and closes the gap that it leaves.
void CzxSelfTestModeDlg::RemoveMode(UINT button, UINT hint, UINT hintAbove,
                                    std::initializer_list<UINT> controlsBelow) noexcept
{
    constexpr UINT Quietly = SWP_NOZORDER | SWP_NOACTIVATE;

    ::ShowWindow(Control(button), SW_HIDE);
    ::ShowWindow(Control(hint), SW_HIDE);

    const int shift = winui::GetChildRect(Control(hint)).bottom - winui::GetChildRect(Control(hintAbove)).bottom;
    for (const UINT id : controlsBelow)
    {
        const RECT bounds = winui::GetChildRect(Control(id));
        ::SetWindowPos(Control(id), nullptr, bounds.left, bounds.top - shift, 0, 0, Quietly | SWP_NOSIZE);
    }

    RECT frame{};
    ::GetWindowRect(Handle(), &frame);
    ::SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - shift,
                   Quietly | SWP_NOMOVE);
}

CzxDeleteDepsDlg::CzxDeleteDepsDlg(WideString deviceName) : CzxDeviceDlg(IDD_DELETE_DEPENDENTS, std::move(deviceName))
{
}

void CzxDeleteDepsDlg::OnInitDialog()
{
    CzxDeviceDlg::OnInitDialog();
    ::CheckRadioButton(Handle(), IDC_KEEP_DEPENDENTS, IDC_DELETE_DEPENDENTS, IDC_KEEP_DEPENDENTS);
}

void CzxDeleteDepsDlg::OnOk()
{
    m_mode = IsChecked(IDC_DELETE_DEPENDENTS) ? DeleteMode::WithDependents : DeleteMode::KeepDependents;
}
