#include "sdk/command_ids.h"
#include "standins/host/core/clipboard.h"
#include "standins/host/core/help_topic.h"
#include "standins/host/window/host_window.h"
#include "standins/host/window/window_ids.h"

#include <windowsx.h>

#include <algorithm>

namespace standin
{
namespace
{

constexpr wchar_t AboutText[] = L"A stand-in for the Zorvex configuration explorer.\n\n"
                                L"It shows what the plug-in zxcat.zxx reports of a simulated system.";

// The position in a WM_CONTEXTMENU that came from the keyboard.
constexpr LPARAM NoPosition = -1;

// Known by the message, as the system's default window procedure knows it: the message says whether Alt was held when
// F4 went down, and the key state may have changed since. Here, because Wine's tree control would swallow the key.
bool IsAltF4(const MSG& message) noexcept
{
    return message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && (HIWORD(message.lParam) & KF_ALTDOWN);
}

} // namespace

// The rename box takes Enter and Escape itself.
bool HostWindow::Translate(MSG& message)
{
    if (m_help.Translate(message))
        return true;

    static HACCEL accelerators = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN));
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST ||
        ::GetAncestor(message.hwnd, GA_ROOT) != Handle() || m_panes->tree.IsRenaming())
    {
        return false;
    }
    if (IsAltF4(message))
    {
        OnClose();
        return true;
    }
    return ::TranslateAcceleratorW(Handle(), accelerators, &message) || ::IsDialogMessageW(Handle(), &message);
}

winui::MessageResult HostWindow::OnMessage(const winui::Message& message)
{
    if (!m_panes)
        return std::nullopt;

    switch (message.id)
    {
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(message.lParam));
    case WM_COMMAND:
        OnCommand(LOWORD(message.wParam));
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(message.wParam) != m_panes->tree.Handle())
            return std::nullopt;
        OnContextMenu(message.lParam);
        return 0;
    case WM_INITMENUPOPUP:
        OnMenuOpening(reinterpret_cast<HMENU>(message.wParam));
        return 0;
    case WM_MENUSELECT:
    {
        const MenuEntry* entry = m_menu.Find(LOWORD(message.wParam));
        m_hint = entry ? entry->statusText : L"";
        ShowStatus();
        return 0;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        return m_menu.OnMessage(message);
    case WM_TIMER:
        m_panes->commands.ShowStates();
        ShowStatus();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return OnFrameMessage(message);
    }
}

winui::MessageResult HostWindow::OnNotify(NMHDR& notification)
{
    Selection& selection = m_panes->host.Selected();
    if (notification.hwndFrom == m_panes->tree.Handle())
        return m_panes->tree.OnNotify(notification);

    if (notification.hwndFrom == m_tabs && notification.code == TCN_SELCHANGE)
        selection.ShowView(GUID(selection.Views()[TabCtrl_GetCurSel(m_tabs)].kind));

    if (notification.hwndFrom == m_panes->commands.Handle() && notification.code == TBN_HOTITEMCHANGE)
    {
        const auto& change = reinterpret_cast<const NMTBHOTITEM&>(notification);
        const MenuEntry* entry = (change.dwFlags & HICF_LEAVING) ? nullptr : m_panes->commands.Find(change.idNew);
        m_hint = entry ? entry->statusText : L"";
        ShowStatus();
    }
    return std::nullopt;
}

void HostWindow::OnCommand(UINT id)
{
    Host& host = m_panes->host;
    const NodePtr item = host.Selected().Item();
    switch (id)
    {
    case ID_SAVE:
        if (const MenuEntry* save = m_panes->commands.Find(CommandGuid::Save); save && save->IsEnabled())
            host.Run(*save);
        break;
    case ID_REPORT:
        return host.CreateReport();
    case ID_EXIT:
        return OnClose();
    case ID_COPY_ITEM:
        if (item)
            host.Copy(*item);
        break;
    case ID_ITEM_HELP:
        return ShowHelp();
    case ID_REFRESH:
        if (item)
            host.Refresh(*item);
        break;
    case ID_NEXT_VIEW:
        return ShowNextView();
    case ID_NEXT_PANE:
        if (::GetFocus() == m_panes->tree.Handle())
            return m_viewArea->TakeFocus();
        ::SetFocus(m_panes->tree.Handle());
        break;
    case ID_ABOUT:
        host.ShowMessage(AboutText, MB_ICONINFORMATION);
        break;
    case IDOK:
        // The dialog keyboard interface makes this of Enter, which a list or the tree would use.
        if (HWND focus = ::GetFocus(); ::GetParent(focus) == ViewParent() || focus == m_panes->tree.Handle())
            ::SendMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
        break;
    default:
        if (const MenuEntry* entry = id >= ID_FIRST_TOOLBAR_ENTRY ? m_panes->commands.Find(id) : m_menu.Find(id))
            OnEntry(id, *entry);
    }
}

// Later, because the command may replace the toolbar button that is still handling its click.
void HostWindow::OnEntry(UINT id, const MenuEntry& entry)
{
    const std::optional<MenuEntry> chosen =
        entry.children.empty() ? entry : ChooseFromMenu(entry.children, m_panes->commands.MenuPosition(id));
    if (chosen)
        m_panes->host.RunLater(*chosen);
}

void HostWindow::OnContextMenu(LPARAM position)
{
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (!m_panes->tree.SelectForMenu(point, position == NoPosition))
        return;

    Host& host = m_panes->host;
    if (const auto chosen = ChooseFromMenu(ReadMenu(host.Selected().Item().Get(), MenuKind::Popup), point))
        host.RunLater(*chosen);
}

void HostWindow::OnMenuOpening(HMENU menu)
{
    const Selection& selection = m_panes->host.Selected();
    if (menu == ::GetSubMenu(::GetMenu(Handle()), POSITION_OF_ACTION_MENU))
    {
        Menu entries = ReadMenu(selection.Item().Get(), MenuKind::Popup);
        std::ranges::move(selection.ReadEntries(MenuKind::Main), std::back_inserter(entries));
        m_menu.Fill(menu, std::move(entries));
    }

    const MenuEntry* save = m_panes->commands.Find(CommandGuid::Save);
    ::EnableMenuItem(menu, ID_SAVE, save && save->IsEnabled() ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(menu, ID_COPY_ITEM, selection.Item() && CanCopy(*selection.Item()) ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(menu, ID_NEXT_VIEW, selection.Views().size() > 1 ? MF_ENABLED : MF_GRAYED);
}

void HostWindow::OnClose()
{
    Host& host = m_panes->host;
    m_closed = m_closed || (host.Selected().ConfirmLeaving() && host.ConfirmExit(false));

    // The close may have been sent, which does not end the wait for a message.
    ::PostMessageW(Handle(), WM_NULL, 0, 0);
}

void HostWindow::ShowNextView()
{
    Selection& selection = m_panes->host.Selected();
    const std::span<const ItemView> views = selection.Views();
    if (const ItemView* active = selection.ActiveView())
        selection.ShowView(GUID(views[(active - views.data() + 1) % views.size()].kind));
}

void HostWindow::ShowHelp()
{
    Host& host = m_panes->host;
    const std::wstring address = FindHelpAddress(host.Tree().Find(host.Selected().Item().Get()));
    if (address.empty())
        host.ShowMessage(L"There is no help page for this item.", MB_ICONINFORMATION);
    else
        m_help.Show(Handle(), address);
}

} // namespace standin
