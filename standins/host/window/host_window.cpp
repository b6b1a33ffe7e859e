#include "standins/host/window/host_window.h"

#include "qz/pkw/scope_exit.h"
#include "standins/host/core/look.h"
#include "standins/host/window/window_ids.h"
#include "standins/resources/host_icons.h"

#include <commdlg.h>

namespace standin
{
namespace
{

constexpr SIZE InitialSize{1040, 720};

// An item tells nobody when a command of its becomes enabled, so the toolbar asks.
constexpr UINT StateTimer = 1;
constexpr UINT StateMilliseconds = 200;

} // namespace

HostWindow::HostWindow()
{
    RECT screen{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    const SIZE size{std::min<LONG>(Scaled(InitialSize.cx), screen.right - screen.left),
                    std::min<LONG>(Scaled(InitialSize.cy), screen.bottom - screen.top)};
    Create({.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
            .title = HostName,
            .position = {(screen.left + screen.right - size.cx) / 2, (screen.top + screen.bottom - size.cy) / 2},
            .size = size});
    ::SetMenu(Handle(), ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN)));
    CreateControls();
}

void HostWindow::Run(Host& host)
{
    m_panes.emplace(host, Handle());
    m_viewArea->Attach(&host);
    const qz::pkw::ScopeExit detach([this] {
        ::ShowWindow(Handle(), SW_HIDE);
        m_help.Close();
        m_menu.Clear();
        m_viewArea->Attach(nullptr);
        m_panes.reset();
    });

    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadSharedIcon(HostIcon::Application)));
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN))));
    ::SetWindowPos(m_panes->tree.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // first in the tab order
    m_lastFocus = m_panes->tree.Handle();
    OnSelectionChanged();
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());
    ::SetTimer(Handle(), StateTimer, StateMilliseconds, nullptr);
    host.Tree().Load();

    // Posted tasks may refer to the panes.
    for (MSG message; (!m_closed || host.Thread().HasPostedTasks()) && ::GetMessageW(&message, nullptr, 0, 0) > 0;)
    {
        if (!Translate(message))
        {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

int HostWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type)
{
    return ::MessageBoxW(::GetLastActivePopup(Handle()), text.c_str(), caption.empty() ? HostName : caption.c_str(),
                         type);
}

std::optional<MenuEntry> HostWindow::ChooseFromMenu(const Menu& menu, POINT screenPosition)
{
    return m_menu.Track(menu, Handle(), screenPosition);
}

std::optional<std::filesystem::path> HostWindow::ChooseReportFile()
{
    std::wstring file = DefaultReportName;
    file.resize(MAX_PATH);
    OPENFILENAMEW dialog{.lStructSize = sizeof(dialog),
                         .hwndOwner = Handle(),
                         .lpstrFilter = L"Web pages (*.html)\0*.html\0",
                         .lpstrFile = file.data(),
                         .nMaxFile = file.size(),
                         .lpstrTitle = L"Create Report",
                         .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                         .lpstrDefExt = L"html"};
    if (!::GetSaveFileNameW(&dialog))
        return std::nullopt;
    return file.c_str();
}

void HostWindow::StartRename(ItemNode& item)
{
    if (m_panes && m_panes->host.Selected().Select(&item))
        m_panes->tree.StartRename(item);
}

void HostWindow::SetModal(bool modal)
{
    ::EnableWindow(Handle(), !modal);
    if (!modal)
        ::SetForegroundWindow(Handle());
}

void HostWindow::OnTreeChanged()
{
    if (!m_panes)
        return;
    m_panes->tree.ShowTree();
    m_viewArea->ShowSelection();
    ShowHeading();
}

void HostWindow::OnSelectionChanged()
{
    if (!m_panes)
        return;
    m_panes->tree.ShowSelection();
    m_viewArea->ShowSelection();
    ShowHeading();
    ShowTabs();
    OnCommandsChanged();

    // The view that had the keyboard may be gone.
    if (::GetActiveWindow() == Handle() && (::GetFocus() == Handle() || !::IsWindowVisible(::GetFocus())))
        ::SetFocus(m_panes->tree.Handle());
}

void HostWindow::OnCommandsChanged()
{
    if (!m_panes)
        return;
    m_panes->commands.ShowCommands();
    ReadItemStatus();
    Layout();
}

} // namespace standin
