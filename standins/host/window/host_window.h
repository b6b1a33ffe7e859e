#pragma once

#include "standins/host/window/command_bar.h"
#include "standins/host/window/help_window.h"
#include "standins/host/window/native_menu.h"
#include "standins/host/window/tree_pane.h"
#include "standins/host/window/view_area.h"

namespace standin
{

// The host's window: the tree on the left, and on the right the selected item's name, toolbar and views. All that it
// shows is what the item UIs answer.
class HostWindow : winui::Window, FrontEnd
{
public:
    // Hidden until Run.
    HostWindow();

    FrontEnd& Front() noexcept { return *this; }

    // Returns when the user has closed the window, which then holds nothing of the host's any more.
    void Run(Host& host);

private:
    // What exists only while the window runs.
    struct Panes
    {
        Panes(Host& owner, HWND parent) : host(owner), tree(owner, parent), commands(owner, parent) {}

        Host& host;
        TreePane tree;
        CommandBar commands;
    };

    // For the host (host_window.cpp).
    HWND MainWindow() const noexcept override { return Handle(); }
    HWND ViewParent() const noexcept override { return m_viewArea->Handle(); }
    int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) override;
    std::optional<MenuEntry> ChooseFromMenu(const Menu& menu, POINT screenPosition) override;
    std::optional<std::filesystem::path> ChooseReportFile() override;
    void StartRename(ItemNode& item) override;
    void SetModal(bool modal) override;
    void OnTreeChanged() override;
    void OnSelectionChanged() override;
    void OnCommandsChanged() override;

    // The user's input (host_window_input.cpp).
    bool Translate(MSG& message);
    winui::MessageResult OnMessage(const winui::Message& message) override;
    winui::MessageResult OnNotify(NMHDR& notification);
    void OnCommand(UINT id);
    void OnEntry(UINT id, const MenuEntry& entry);
    void OnContextMenu(LPARAM position);
    void OnMenuOpening(HMENU menu);
    void OnClose();
    void ShowNextView();
    void ShowHelp();

    // Arrangement (host_window_layout.cpp).
    void CreateControls();
    void Layout();
    winui::MessageResult OnFrameMessage(const winui::Message& message);
    void ShowHeading();
    void ShowTabs();
    void ReadItemStatus();
    void ShowStatus();

    std::optional<Panes> m_panes;
    std::optional<ViewArea> m_viewArea;
    NativeMenu m_menu;
    HelpWindow m_help;
    HWND m_treeHeading = nullptr;
    HWND m_itemIcon = nullptr;
    HWND m_itemHeading = nullptr;
    HWND m_tabs = nullptr;
    HWND m_statusBar = nullptr;
    HWND m_lastFocus = nullptr;
    int m_splitter = 0;
    std::wstring m_itemStatus; // what the selected item and its view put into the status bar
    std::wstring m_hint;       // of the entry under the mouse
    bool m_closed = false;
};

} // namespace standin
