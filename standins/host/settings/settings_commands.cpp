#include "sdk/command_ids.h"
#include "standins/host/core/host.h"
#include "standins/host/core/text.h"
#include "standins/host/settings/command_action.h"
#include "standins/host/settings/firmware_dialog.h"
#include "standins/host/settings/operation_text.h"
#include "standins/host/settings/settings_model.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

constexpr UINT32 NoOptions = 0;
constexpr wchar_t SaveId[] = L"save";
constexpr wchar_t RevertId[] = L"revert";

constexpr std::pair<std::wstring_view, GUID> ItemCommands[] = {
    {BuiltInCommand::Reset, CommandGuid::Reset},
    {BuiltInCommand::SelfTest, CommandGuid::SelfTest},
    {BuiltInCommand::SelfCalibrate, CommandGuid::SelfCalibrate},
    {SaveId, CommandGuid::Save},
    {RevertId, CommandGuid::Revert},
};

} // namespace

// Each command may show a dialog, behind which the page is rebuilt or the view closed.
std::wstring SettingsModel::Run(std::wstring_view name)
{
    static constexpr std::pair<std::wstring_view, void (SettingsModel::*)()> OwnCommands[] = {
        {BuiltInCommand::ChangePassword, &SettingsModel::ChangePassword},
        {BuiltInCommand::UpdateFirmware, &SettingsModel::UpdateFirmware},
        {BuiltInCommand::EraseFirmware, &SettingsModel::EraseFirmware},
    };

    const CommandButton* found = CurrentPage().FindCommand(name);
    if (!found)
        return L"The page has no command \"" + std::wstring(name) + L"\".";
    const CommandButton command = *found;
    if (!command.isEnabled || IsBusy())
        return IsBusy() ? L"The device is busy." : L"The command is disabled.";

    if (command.action)
        return RunCommandAction(*command.action);
    for (const auto& [id, guid] : ItemCommands)
    {
        if (EqualsIgnoringCase(id, command.id))
            m_host.Run({.text = command.caption, .command = {guid}, .target = Query<IUnknown>(m_item)});
    }
    for (const auto& [id, run] : OwnCommands)
    {
        if (EqualsIgnoringCase(id, command.id))
            (this->*run)();
    }
    return {};
}

void SettingsModel::ShowChild(const GUID& device) const
{
    if (const auto children = Query<IzxcChildTableDataSource>(m_item))
        children->ShowChildItem(device);
}

// Some network devices have neither Save nor Revert on their toolbar.
void SettingsModel::OfferSaving()
{
    const Menu toolbar = ReadMenu(m_item.Get(), MenuKind::Toolbar);
    if (std::ranges::count(toolbar, CommandId{CommandGuid::Save}, &MenuEntry::command) == 0)
        m_built.page.groups.push_back({.commands = {{SaveId, L"Save"}, {RevertId, L"Revert"}}});
}

// Only the call's result tells a change from a cancelled one.
void SettingsModel::ChangePassword()
{
    const HRESULT result = CqzComPtr<IzxUixmlItem>(m_item)->ChangeCalibrationPassword();
    if (result == S_FALSE)
        return;

    m_result = SUCCEEDED(result)
                   ? Status{{Severity::Success, L"The calibration password was changed."}}
                   : Status{{Severity::Error, L"The calibration password was not changed."}, DescribeFailure(result)};
    m_onChanged();
}

void SettingsModel::UpdateFirmware()
{
    const CqzComPtr<IzxUixmlItem> item = m_item;
    const std::optional<FirmwareChoice> choice = ChooseFirmware(m_host.Front().MainWindow(), m_host.System().folder);
    if (!choice)
        return;

    ReportStart(DeviceOperation::UpdatingFirmware,
                choice->file.empty() ? item->StartFirmwareUpdate(choice->version.c_str(), NoOptions)
                                     : item->StartFirmwareUpdateFromFile(choice->file.c_str(), NoOptions));
}

void SettingsModel::EraseFirmware()
{
    const CqzComPtr<IzxUixmlItem> item = m_item;
    if (m_host.ShowMessage(L"The device will not work until new firmware is installed.\n\n"
                           L"Do you want to erase its firmware?",
                           MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, L"Erase Firmware") == IDYES)
    {
        ReportStart(DeviceOperation::ErasingFirmware, item->StartFirmwareErase());
    }
}

// An operation that did start reports its own end.
void SettingsModel::ReportStart(DeviceOperation operation, HRESULT result)
{
    if (FAILED(result) && m_item)
        OnCompleted({operation, result, nullptr});
}

} // namespace standin::settings
