#pragma once

#include "standins/host/core/menu.h"
#include "winui/window.h"

namespace standin
{

// An item's entries in a real menu. One is filled at a time, and its owner window passes its messages on.
class NativeMenu
{
public:
    // Replaces what the menu holds.
    void Fill(HMENU target, Menu entries);
    void Clear() noexcept;

    // Shows the entries as a popup menu, and answers the one chosen, if any.
    std::optional<MenuEntry> Track(Menu entries, HWND owner, POINT screenPosition);

    // By command id; null for another.
    const MenuEntry* Find(UINT id) const noexcept;

    // Measures and draws the icons.
    winui::MessageResult OnMessage(const winui::Message& message) const;

private:
    void Append(HMENU target, const Menu& entries);

    Menu m_menu;
    std::vector<const MenuEntry*> m_entries; // by command id
};

} // namespace standin
