#include "standins/host/window/native_menu.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "standins/host/window/window_ids.h"

namespace standin
{

void NativeMenu::Fill(HMENU target, Menu entries)
{
    while (::DeleteMenu(target, 0, MF_BYPOSITION))
    {
    }
    Clear();
    m_menu = std::move(entries);
    Append(target, m_menu);
    if (m_menu.empty())
        ::AppendMenuW(target, MF_GRAYED, 0, L"(none)");
}

void NativeMenu::Clear() noexcept
{
    m_entries.clear();
    m_menu.clear();
}

std::optional<MenuEntry> NativeMenu::Track(Menu entries, HWND owner, POINT screenPosition)
{
    if (entries.empty())
        return std::nullopt;

    const qz::pkw::osdep::UniqueResource<HMENU, ::DestroyMenu> popup(::CreatePopupMenu());
    Fill(popup.Get(), std::move(entries));
    const MenuEntry* chosen = Find(::TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPosition.x,
                                                    screenPosition.y, 0, owner, nullptr));
    return chosen ? std::optional(*chosen) : std::nullopt;
}

const MenuEntry* NativeMenu::Find(UINT id) const noexcept
{
    const UINT index = id - ID_FIRST_MENU_ENTRY;
    return index < m_entries.size() ? m_entries[index] : nullptr;
}

winui::MessageResult NativeMenu::OnMessage(const winui::Message& message) const
{
    const int size = ::GetSystemMetrics(SM_CXSMICON);
    if (message.id == WM_MEASUREITEM && message.wParam == 0)
    {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        measure.itemWidth = size + size / 4;
        measure.itemHeight = size + size / 4;
        return TRUE;
    }
    if (message.id == WM_DRAWITEM && message.wParam == 0)
    {
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (const MenuEntry* entry = Find(draw.itemID); entry && entry->icon)
        {
            ::DrawIconEx(draw.hDC, draw.rcItem.left, (draw.rcItem.top + draw.rcItem.bottom - size) / 2, entry->icon,
                         size, size, 0, nullptr, DI_NORMAL);
        }
        return TRUE;
    }
    return std::nullopt;
}

void NativeMenu::Append(HMENU target, const Menu& entries)
{
    for (const MenuEntry& entry : entries)
    {
        if (entry.style == MenuItemStyle::Separator)
        {
            ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
            continue;
        }

        const bool isSubmenu = entry.style == MenuItemStyle::Submenu;
        const bool enabled = isSubmenu ? !entry.children.empty() : entry.IsEnabled();
        const MENUITEMINFOW item{.cbSize = sizeof(item),
                                 .fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU | MIIM_BITMAP,
                                 .fState = static_cast<UINT>(enabled ? MFS_ENABLED : MFS_DISABLED),
                                 .wID = ID_FIRST_MENU_ENTRY + m_entries.size(),
                                 .hSubMenu = isSubmenu ? ::CreatePopupMenu() : nullptr,
                                 .dwTypeData = const_cast<wchar_t*>(entry.text.c_str()),
                                 .hbmpItem = HBMMENU_CALLBACK};
        m_entries.push_back(&entry);
        ::InsertMenuItemW(target, ::GetMenuItemCount(target), TRUE, &item);
        Append(item.hSubMenu, entry.children);
    }
}

} // namespace standin
