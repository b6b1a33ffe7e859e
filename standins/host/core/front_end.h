#pragma once

#include "standins/host/core/item_node.h"
#include "standins/host/core/menu.h"

#include <filesystem>
#include <optional>

namespace standin
{

inline constexpr wchar_t HostName[] = L"Zorvex";
inline constexpr wchar_t DefaultReportName[] = L"ConfigurationReport.html";

// What stands between the host and its user: the window, a script or a test. Called on the UI thread only, except for
// the two windows, which never change.
class FrontEnd
{
public:
    virtual HWND MainWindow() const noexcept = 0;
    virtual HWND ViewParent() const noexcept = 0;

    // As MessageBox. An empty caption means the host's name.
    virtual int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) = 0;

    virtual std::optional<MenuEntry> ChooseFromMenu(const Menu& menu, POINT screenPosition) = 0;

    virtual std::optional<std::filesystem::path> ChooseReportFile() = 0;

    virtual void StartRename(ItemNode&) {}

    // The module waits for another program, and the user must not work with the host meanwhile.
    virtual void SetModal(bool) {}

    virtual void OnTreeChanged() {}
    virtual void OnSelectionChanged() {} // the item, its views or the active one
    virtual void OnCommandsChanged() {}  // of the selected item

protected:
    ~FrontEnd() = default;
};

// Sees the module's calls as they come, on the module's thread.
class HostListener
{
public:
    virtual void OnNotifyItem(const QZIM& item, UINT32 events, const void* parameter) = 0;
    virtual void OnSendToViews(const QZIM& item, Delivery delivery, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~HostListener() = default;
};

} // namespace standin
