#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/command.h"

#include <optional>
#include <string>
#include <vector>

namespace standin
{

enum class MenuKind
{
    Popup,
    Toolbar,
    Main,
    StatusBar,
};

struct MenuEntry
{
    // The text as it is shown, without the mark of its access key.
    std::wstring Label() const;

    // Asks the target now.
    bool IsEnabled() const;
    HRESULT Execute() const;

    MenuItemStyle style = MenuItemStyle::Command;
    std::wstring text;
    std::wstring statusText;
    HICON icon = nullptr;
    CommandId command;
    CqzComPtr<IUnknown> target; // the item, one of its plug-ins, or a view
    std::vector<MenuEntry> children;
};

using Menu = std::vector<MenuEntry>;

// The entries of an item or a view, in the order shown and without idle separators. An item's include those of its
// plug-ins, as far as its command filter lets them pass.
Menu ReadMenu(IUnknown* source, MenuKind kind);

// The first entry with that label, in any letter case and with or without its closing "...", also in submenus.
const MenuEntry* FindMenuEntry(const Menu& menu, std::wstring_view label);

// The same in the source's context menu, and then in its toolbar.
std::optional<MenuEntry> FindCommand(IUnknown* source, std::wstring_view label);

// A label for each entry but the separators, with " (disabled)" where so, and two blanks for each level of submenu.
std::vector<std::wstring> MenuToLines(const Menu& menu);

// "&Save && Close" gives "Save & Close".
std::wstring WithoutAccessKey(std::wstring_view text);
bool LabelsMatch(std::wstring_view a, std::wstring_view b);

} // namespace standin
