#pragma once

#include "standins/host/core/host.h"
#include "winui/html/html_dialog.h"

namespace standin
{

// The parent of the view windows. For an item without a view it shows the item's overview page, or else lists its
// children, as a file manager would.
class ViewArea : public winui::Window
{
public:
    explicit ViewArea(HWND parent);

    // Null when the host goes.
    void Attach(Host* host);

    void ShowSelection();
    void TakeFocus() const;

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;
    void ShowOverview(const std::wstring& address);
    void ListChildren(const std::vector<const TreeItem*>& children);
    void Layout() const;

    Host* m_host = nullptr;
    HWND m_list = nullptr;
    HWND m_notice = nullptr;
    winui::HtmlDialog m_overview; // open only while it has a page
    std::wstring m_overviewAddress;
    std::vector<std::pair<NodePtr, unsigned>> m_listed; // with their revisions
};

} // namespace standin
