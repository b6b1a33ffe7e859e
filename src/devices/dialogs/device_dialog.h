#pragma once

#include "winui/dialog.h"

// A modal question about one device, whose name it adds to its caption:
//
//     CzxResetModeDlg dialog(name);
//     if (dialog.DoModal(GetHostMainWindow()) == IDOK)
//         Reset(dialog.Mode());
class CzxDeviceDlg : public winui::Dialog
{
public:
    // IDOK, IDCANCEL, or -1 when the dialog cannot be opened.
    INT_PTR DoModal(HWND mainWindow) noexcept;

protected:
    CzxDeviceDlg(UINT templateId, WideString deviceName);

    void OnInitDialog() override;

    HWND MainWindow() const noexcept { return m_mainWindow; }
    bool IsChecked(UINT button) const noexcept { return ::IsDlgButtonChecked(Handle(), button) == BST_CHECKED; }

private:
    UINT m_templateId;
    WideString m_deviceName;
    HWND m_mainWindow = nullptr;
};
