#include "devices/item/command_actions.h"
#include "devices/item/device_ui.h"
#include "framework/commands/command_descriptor.h"
#include "resources/resource_ids.h"
#include "sdk/command_ids.h"
#include "sdk/shared_resources.h"

#include <algorithm>

namespace
{

constexpr UINT32 DevicePlacement = 3;
constexpr int NoStatusText = 0;
constexpr int NoImage = 0;

// Entries with a larger order come first. A command of the definition counts down from its base.
namespace ToolbarOrder
{
constexpr UINT32 Editing = 10000;
constexpr UINT32 Separator = 9000;
constexpr UINT32 Operations = 5000;
constexpr UINT32 UixmlBase = 5000;
} // namespace ToolbarOrder

namespace MenuOrder
{
constexpr UINT32 Operations = 50000;
constexpr UINT32 Item = 25000;
constexpr UINT32 Separator = 24000;
constexpr UINT32 UixmlBase = 24000;
constexpr UINT32 Help = 12000;
constexpr UINT32 DocumentationBase = 2147483646;
} // namespace MenuOrder

constexpr CzxpCommandDesc Entry(const CommandId& command, int textId, int imageId, UINT32 order) noexcept
{
    return {.command = command,
            .textId = textId,
            .imageId = imageId,
            .statusTextId = NoStatusText,
            .placementFirst = DevicePlacement,
            .placementSecond = order};
}

constexpr CzxpCommandDesc Separator(UINT32 order) noexcept
{
    return {.style = MenuItemStyle::Separator, .placementFirst = DevicePlacement, .placementSecond = order};
}

// The host takes a single one for the mark of an access key.
WideString DoubleAmpersands(const WideString& text)
{
    WideString doubled;
    for (const wchar_t character : text)
        doubled.Append(character == L'&' ? 2 : 1, character);
    return doubled;
}

bool IsDocumentation(const CzxUixmlCommandInfo& command)
{
    return qz::wdr::uixml::IsDocumentationCommandId(command.Key());
}

// Adds the documentation commands into a submenu, or without one all others.
void AddUixmlCommands(const MenuWriter& menu, std::span<const CzxUixmlCommandInfo> commands, UINT32 baseOrder,
                      const std::optional<CommandId>& submenu = std::nullopt)
{
    UINT32 positionInSubmenu = 0;
    for (INT32 index = 0; index < std::ssize(commands); ++index)
    {
        const CzxUixmlCommandInfo& command = commands[index];
        const auto icon = IsDocumentation(command) == submenu.has_value() ? GetUixmlCommandIcon(command) : std::nullopt;
        if (!icon)
            continue;

        const WideString caption = DoubleAmpersands(WideString(command.GetDefinition()->caption));
        const INT64 order = std::max<INT64>(0, INT64{baseOrder} - command.GetDefinition()->order);
        CzxpCommandDesc entry = Entry({CommandGuid::Uixml, index}, NoResource, icon->id, static_cast<UINT32>(order));
        entry.text = caption.Data();
        entry.icon = icon->handle;
        if (submenu)
        {
            entry.group = *submenu;
            entry.position = positionInSubmenu++;
        }
        menu.Add(entry);
    }
}

void AddHelpSubmenu(const MenuWriter& menu, std::span<const CzxUixmlCommandInfo> commands)
{
    const CommandId submenu = MakeNewCommandId();
    menu.Add({.command = submenu,
              .textId = IDS_HELP,
              .style = MenuItemStyle::Submenu,
              .placementFirst = DevicePlacement,
              .placementSecond = MenuOrder::Help});
    AddUixmlCommands(menu, commands, MenuOrder::DocumentationBase, submenu);
}

} // namespace

HRESULT CzxDeviceUI::OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    const MenuWriter toolbar{flags, sink, position, Provider()};
    if (!m_networkDeviceMode)
    {
        toolbar.Add(Entry({CommandGuid::Save}, IDS_SAVE, SharedIcon::Save, ToolbarOrder::Editing));
        toolbar.Add(HasUnsavedChanges()
                        ? Entry({CommandGuid::Revert}, IDS_REVERT, SharedIcon::Revert, ToolbarOrder::Editing)
                        : Entry({CommandGuid::Refresh}, IDS_REFRESH, SharedIcon::Refresh, ToolbarOrder::Editing));
    }
    toolbar.Add(Separator(ToolbarOrder::Separator));
    AddDeviceOperations(toolbar, ToolbarOrder::Operations);
    AddUixmlCommands(toolbar, GetMenuCommands(), ToolbarOrder::UixmlBase);
    return S_OK;
}

HRESULT CzxDeviceUI::OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    const MenuWriter menu{flags, sink, position, Provider()};
    AddDeviceOperations(menu, MenuOrder::Operations);
    if (HasUixmlCommand(BuiltInCommand::Rename, Announce::No))
        menu.Add(Entry({CommandGuid::Rename}, IDS_RENAME, NoImage, MenuOrder::Item));
    if (HasUixmlCommand(BuiltInCommand::Delete, Announce::No))
        menu.Add(Entry({CommandGuid::Delete}, IDS_DELETE, SharedIcon::Delete, MenuOrder::Item));
    menu.Add(Separator(MenuOrder::Separator));

    const std::vector<CzxUixmlCommandInfo> commands = GetMenuCommands();
    AddUixmlCommands(menu, commands, MenuOrder::UixmlBase);
    if (std::ranges::any_of(commands, IsDocumentation))
        AddHelpSubmenu(menu, commands);
    return S_OK;
}

void CzxDeviceUI::AddDeviceOperations(const MenuWriter& menu, UINT32 order)
{
    if (HasUixmlCommand(BuiltInCommand::Reset, Announce::No))
        menu.Add(Entry({CommandGuid::Reset}, IDS_RESET, SharedIcon::Reset, order));
    if (HasUixmlCommand(BuiltInCommand::SelfTest, Announce::No))
        menu.Add(Entry({CommandGuid::SelfTest}, IDS_SELF_TEST, SharedIcon::SelfTest, order));
    if (HasUixmlCommand(BuiltInCommand::SelfCalibrate, Announce::No))
        menu.Add(Entry({CommandGuid::SelfCalibrate}, IDS_SELF_CALIBRATE, SharedIcon::SelfCalibrate, order));
}

std::vector<CzxUixmlCommandInfo> CzxDeviceUI::GetMenuCommands()
{
    LoadUixmlCommands(Announce::No);
    std::vector<CzxUixmlCommandInfo> commands = m_uixml.GetCommands();
    if (commands.size() > MaxUixmlCommands)
        commands.erase(commands.begin() + MaxUixmlCommands, commands.end());
    return commands;
}
