#include "standins/host/core/look.h"
#include "standins/host/core/text.h"
#include "standins/host/window/host_window.h"

#include <windowsx.h>

namespace standin
{
namespace
{

// Pixels at 96 per inch.
constexpr int Gap = 6;
constexpr int HeadingHeight = 32;
constexpr int InitialTreeWidth = 330;
constexpr int LeastPaneWidth = 150;
constexpr POINT LeastSize{520, 320};

// Up to where the page would begin.
int TabRowHeight(HWND tabs)
{
    RECT tab{};
    return TabCtrl_GetItemRect(tabs, 0, &tab) ? tab.bottom : 0;
}

} // namespace

void HostWindow::CreateControls()
{
    constexpr DWORD HeadingStyle = SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS;
    m_treeHeading = CreateChild(Handle(), WC_STATICW, HeadingStyle);
    m_itemIcon = CreateChild(Handle(), WC_STATICW, SS_ICON | SS_CENTERIMAGE);
    m_itemHeading = CreateChild(Handle(), WC_STATICW, HeadingStyle);
    SetWindowFont(m_itemHeading, HeadingFont(), FALSE);
    m_tabs = CreateChild(Handle(), WC_TABCONTROLW, WS_TABSTOP);
    m_viewArea.emplace(Handle());
    m_statusBar = CreateChild(Handle(), STATUSCLASSNAMEW, SBARS_SIZEGRIP);
    m_splitter = Scaled(InitialTreeWidth);
}

void HostWindow::Layout()
{
    if (::IsIconic(Handle()))
        return;

    RECT client{};
    ::GetClientRect(Handle(), &client);
    ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);

    const int gap = Scaled(Gap);
    const int heading = Scaled(HeadingHeight);
    const int right = client.right - gap;
    const int bottom = client.bottom - HeightOf(m_statusBar) - gap;
    m_splitter = std::max(Scaled(LeastPaneWidth), std::min(m_splitter, right - Scaled(LeastPaneWidth)));

    Place(m_treeHeading, {gap, 0, m_splitter, heading});
    Place(m_panes->tree.Handle(), {gap, heading, m_splitter, bottom});

    const int left = m_splitter + gap;
    const int iconRight = left + ::GetSystemMetrics(SM_CXSMICON) + 2 * gap;
    Place(m_itemIcon, {left, 0, iconRight, heading});
    Place(m_itemHeading, {iconRight, 0, right, heading});

    const int toolbar = m_panes->commands.FitInto(right - left);
    Place(m_panes->commands.Handle(), {left, heading, right, heading + toolbar});

    const int tabsTop = heading + toolbar + (toolbar != 0 ? gap : 0);
    const int viewTop = tabsTop + TabRowHeight(m_tabs);
    Place(m_tabs, {left, tabsTop, right, viewTop});
    Place(m_viewArea->Handle(), {left, viewTop, right, bottom});
}

// The splitter is the strip of the window's own that the two panes leave free.
winui::MessageResult HostWindow::OnFrameMessage(const winui::Message& message)
{
    const auto isOnSplitter = [this](int x) { return x >= m_splitter && x < m_splitter + Scaled(Gap); };
    switch (message.id)
    {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(message.lParam)->ptMinTrackSize = {Scaled(LeastSize.x), Scaled(LeastSize.y)};
        return 0;
    case WM_ERASEBKGND:
    {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        return ::FillRect(reinterpret_cast<HDC>(message.wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_LBUTTONDOWN:
        if (isOnSplitter(GET_X_LPARAM(message.lParam)))
            ::SetCapture(Handle());
        return 0;
    case WM_MOUSEMOVE:
        if (::GetCapture() == Handle())
        {
            m_splitter = GET_X_LPARAM(message.lParam) - Scaled(Gap) / 2;
            Layout();
        }
        if (isOnSplitter(GET_X_LPARAM(message.lParam)))
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return 0;
    case WM_LBUTTONUP:
        ::ReleaseCapture();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(message.wParam) == WA_INACTIVE && ::IsChild(Handle(), ::GetFocus()))
            m_lastFocus = ::GetFocus();
        return std::nullopt;
    case WM_SETFOCUS:
        ::SetFocus(::IsWindowVisible(m_lastFocus) ? m_lastFocus : m_panes->tree.Handle());
        return 0;
    default:
        return std::nullopt;
    }
}

void HostWindow::ShowHeading()
{
    Host& host = m_panes->host;
    const NodePtr item = host.Selected().Item();
    const std::wstring name = item ? item->Name() : L"";
    SetTextIfChanged(m_treeHeading, host.Tree().Root() ? host.Tree().Root()->name : L"");
    SetTextIfChanged(m_itemHeading, name);
    SetTextIfChanged(Handle(), item ? name + L" - " + HostName : HostName);
    Static_SetIcon(m_itemIcon, item ? host.Icons().IconOf(*item->ItemUI()) : nullptr);
}

void HostWindow::ShowTabs()
{
    Host& host = m_panes->host;
    TabCtrl_SetImageList(m_tabs, host.Icons().Handle());
    TabCtrl_DeleteAllItems(m_tabs);
    for (const ItemView& view : host.Selected().Views())
    {
        const TCITEMW tab{.mask = TCIF_TEXT | TCIF_IMAGE,
                          .pszText = const_cast<wchar_t*>(view.caption.c_str()),
                          .iImage = std::max(-1, host.Icons().IndexOf(view.icon))};
        const int index = TabCtrl_InsertItem(m_tabs, TabCtrl_GetItemCount(m_tabs), &tab);
        if (&view == host.Selected().ActiveView())
            TabCtrl_SetCurSel(m_tabs, index);
    }
    ::ShowWindow(m_tabs, host.Selected().Views().empty() ? SW_HIDE : SW_SHOWNA);
}

void HostWindow::ReadItemStatus()
{
    m_itemStatus.clear();
    for (const MenuEntry& entry : m_panes->host.Selected().ReadEntries(MenuKind::StatusBar))
        m_itemStatus += L"    " + entry.Label();
}

void HostWindow::ShowStatus()
{
    Host& host = m_panes->host;
    const wchar_t* activity = host.Tree().IsLoading()      ? L"Loading..."
                              : host.Jobs().Pending() != 0 ? L"Working..."
                                                           : L"Ready";
    SetTextIfChanged(m_statusBar, m_hint.empty() ? activity + m_itemStatus : m_hint);
}

} // namespace standin
