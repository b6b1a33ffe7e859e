#include "standins/host/settings/firmware_dialog.h"

#include "standins/host/core/images.h"
#include "standins/host/core/text.h"
#include "standins/resources/host_dialogs.h"
#include "winui/dialog.h"

#include <commdlg.h>

namespace fs = std::filesystem;

namespace standin::settings
{
namespace
{

class FirmwareDialog : winui::Dialog
{
public:
    explicit FirmwareDialog(const fs::path& folder) : m_folder(folder) {}

    std::optional<FirmwareChoice> Ask(HWND owner)
    {
        RunModal(::GetModuleHandleW(SharedLibraryName), IDD_FIRMWARE, owner);
        return m_choice;
    }

private:
    void OnCommand(UINT control, UINT notification) override
    {
        if (control == IDC_BROWSE)
            Browse();
        if (notification == EN_CHANGE)
            ::EnableWindow(Control(IDOK), TextOf(IDC_IMAGE_FILE).empty() != TextOf(IDC_VERSION).empty());
    }

    // A file that is missing is the device item's to report.
    void OnOk() override
    {
        fs::path file = TextOf(IDC_IMAGE_FILE);
        if (std::error_code ignored; !file.empty() && file.is_relative() && fs::exists(m_folder / file, ignored))
            file = m_folder / file;
        m_choice = {file.make_preferred(), TextOf(IDC_VERSION)};
    }

    void Browse()
    {
        const fs::path start = m_folder.empty() ? m_folder : fs::absolute(m_folder);
        wchar_t file[MAX_PATH]{};
        OPENFILENAMEW request{.lStructSize = sizeof(request),
                              .hwndOwner = Handle(),
                              .lpstrFilter = L"Firmware images (*.bin)\0*.bin\0All files\0*.*\0",
                              .lpstrFile = file,
                              .nMaxFile = std::size(file),
                              .lpstrInitialDir = start.c_str(),
                              .Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR};
        if (!::GetOpenFileNameW(&request))
            return;
        ::SetWindowTextW(Control(IDC_VERSION), L"");
        ::SetWindowTextW(Control(IDC_IMAGE_FILE), file);
    }

    std::wstring TextOf(UINT control) const { return WindowText(Control(control)); }

    const fs::path m_folder;
    std::optional<FirmwareChoice> m_choice;
};

} // namespace

std::optional<FirmwareChoice> ChooseFirmware(HWND owner, const fs::path& folder)
{
    return FirmwareDialog(folder).Ask(owner);
}

} // namespace standin::settings
