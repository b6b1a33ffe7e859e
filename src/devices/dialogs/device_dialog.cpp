#include "devices/dialogs/device_dialog.h"

CzxDeviceDlg::CzxDeviceDlg(UINT templateId, WideString deviceName)
    : m_templateId(templateId), m_deviceName(std::move(deviceName))
{
}

INT_PTR CzxDeviceDlg::DoModal(HWND mainWindow) noexcept
{
    m_mainWindow = mainWindow;
    return RunModal(m_templateId, mainWindow);
}

void CzxDeviceDlg::OnInitDialog()
{
    ::SetWindowTextW(Handle(), (winui::GetText(Handle()) + L" - " + m_deviceName).Data());
}
