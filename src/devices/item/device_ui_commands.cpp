#include "devices/item/command_actions.h"
#include "devices/item/device_ui.h"
#include "framework/provider/host_services.h"
#include "sdk/command_ids.h"

#include <algorithm>

namespace
{

constexpr UINT32 RebuildCommands = ItemEvent::CommandsChanged | ItemEvent::Posted;

bool IsModifierDown() noexcept
{
    return std::ranges::any_of(std::array{VK_MENU, VK_CONTROL, VK_SHIFT},
                               [](int key) { return ::GetKeyState(key) < 0; });
}

} // namespace

CommandTable<CzxDeviceUI> CzxDeviceUI::GetCommandTable() noexcept
{
    using Self = CzxDeviceUI;
    static constexpr ZvxCmdEntry<Self> Table[] = {
        {.command = CommandGuid::Save, .execute = &Self::OnSaveDevice, .updateState = &Self::UpdateSaveState},
        {.command = CommandGuid::Refresh, .execute = &Self::OnRefreshDevice, .updateState = &Self::UpdateRefreshState},
        {.command = CommandGuid::Revert, .execute = &Self::OnRevertDevice, .updateState = &Self::UpdateRevertState},
        {.command = CommandGuid::Reset, .execute = &Self::OnResetDevice, .updateState = &Self::UpdateResetState},
        {.command = CommandGuid::SelfTest,
         .execute = &Self::OnSelfTestDevice,
         .updateState = &Self::UpdateSelfTestState},
        {.command = CommandGuid::SelfCalibrate,
         .execute = &Self::OnSelfCalibrateDevice,
         .updateState = &Self::UpdateSelfCalibrateState},
        {.command = CommandGuid::Rename, .execute = &Self::OnRenameDevice, .updateState = &Self::UpdateRenameState},
        {.command = CommandGuid::Delete, .execute = &Self::OnDeleteDevice, .updateState = &Self::UpdateDeleteState},
        {.command = CommandGuid::Uixml,
         .executeWithArgument = &Self::ExecuteUixmlCommand,
         .updateState = &Self::UpdateUixmlCommandState,
         .lastArgument = MaxUixmlCommands},
    };
    return Table;
}

void CzxDeviceUI::OnRefreshDevice()
{
    RefreshItem();
}

void CzxDeviceUI::OnSaveDevice()
{
    SaveWithPrompts(DeviceOperation::Saving);
}

void CzxDeviceUI::OnRevertDevice()
{
    if (const auto item = Query<IzxPersistableItem2>(AsUnknown()))
        item->Revert();
}

// The host lets the user type the name, and hands it to SetName.
void CzxDeviceUI::OnRenameDevice()
{
    if (const auto host = CzxProvider::GetDefaultProviderHost())
        host->StartRename(&Identity());
}

void CzxDeviceUI::OnDeleteDevice()
{
    OnDelete(false);
}

void CzxDeviceUI::ExecuteUixmlCommand(INT32 index)
{
    if (const std::optional<CzxUixmlCommandInfo> command = m_uixml.GetCommand(index))
        RunCommandAction(*command->GetDefinition(), Properties().Get());
}

void CzxDeviceUI::UpdateSaveState(CommandState& state)
{
    EnableCommand(state, HasUnsavedChanges() && IsPassive());
}

// The toolbar holds either Refresh or Revert. Being asked about the wrong one shows that it is out of date.
void CzxDeviceUI::UpdateRefreshState(CommandState&)
{
    if (HasUnsavedChanges())
        NotifyHost(RebuildCommands);
}

void CzxDeviceUI::UpdateRevertState(CommandState&)
{
    if (!HasUnsavedChanges())
        NotifyHost(RebuildCommands);
}

void CzxDeviceUI::UpdateResetState(CommandState& state)
{
    UpdateCommandKindState(state, BuiltInCommand::Reset);
}

void CzxDeviceUI::UpdateSelfTestState(CommandState& state)
{
    UpdateCommandKindState(state, BuiltInCommand::SelfTest);
}

void CzxDeviceUI::UpdateSelfCalibrateState(CommandState& state)
{
    UpdateCommandKindState(state, BuiltInCommand::SelfCalibrate);
}

void CzxDeviceUI::UpdateCommandKindState(CommandState& state, BuiltInCommand command)
{
    EnableCommand(state, IsPassive() && m_uixml.IsEnabled(command));
}

void CzxDeviceUI::UpdateRenameState(CommandState& state)
{
    EnableCommand(state, IsPassive());
}

void CzxDeviceUI::UpdateDeleteState(CommandState& state)
{
    UpdateRenameState(state);
}

void CzxDeviceUI::UpdateUixmlCommandState(CommandState& state)
{
    if (const std::optional<CzxUixmlCommandInfo> command = m_uixml.GetCommand(state.command.number))
        EnableCommand(state, command->enabled);
}

// Without a definition there are no commands, and the next caller tries again.
void CzxDeviceUI::LoadUixmlCommands(Announce announce)
{
    const auto item = Properties();
    std::optional<UixmlCache::Visibility> visibility;
    while (!(visibility = m_uixml.LoadCommands(item.Get())))
    {
        if (FAILED(HostCall([&] { GetDefinition(); })))
            return;
    }

    if (visibility == UixmlCache::Visibility::Changed && announce == Announce::Yes)
        NotifyHostItem(Identity(), RebuildCommands);
}

bool CzxDeviceUI::HasUixmlCommand(BuiltInCommand command, Announce announce)
{
    if (!m_uixmlEnabled && !m_networkDeviceMode)
        return false;

    LoadUixmlCommands(announce);
    return m_uixml.Offers(command);
}

HRESULT CzxDeviceUI::HandleKeyMessage(UINT message, WPARAM key, LPARAM keyData) noexcept
{
    return HostCall([&] {
        const bool isPlainKey = message == WM_KEYDOWN && !IsModifierDown();
        if (isPlainKey && key == VK_F2 && HasUixmlCommand(BuiltInCommand::Rename, Announce::Yes))
            OnRenameDevice();
        else if (isPlainKey && key == VK_DELETE && HasUixmlCommand(BuiltInCommand::Delete, Announce::Yes))
            OnDeleteDevice();
        else
            return CzxDataViewCarrier::HandleKeyMessage(message, key, keyData);
        return S_OK;
    });
}
