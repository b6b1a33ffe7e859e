#include "standins/host/window/view_area.h"

#include "standins/host/core/help_topic.h"
#include "standins/host/core/look.h"

#include <utility>

namespace standin
{

ViewArea::ViewArea(HWND parent)
{
    Create({.parent = parent,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER,
            .extendedStyle = WS_EX_CONTROLPARENT});
    m_notice = CreateChild(Handle(), WC_STATICW, SS_CENTER | SS_CENTERIMAGE);
    m_list = CreateChild(Handle(), WC_LISTVIEWW,
                         WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER);
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const LVCOLUMNW column{.mask = LVCF_TEXT, .pszText = const_cast<wchar_t*>(L"Name")};
    ListView_InsertColumn(m_list, 0, &column);
}

void ViewArea::Attach(Host* host)
{
    ListChildren({});
    m_host = host;
    ListView_SetImageList(m_list, host ? host->Icons().Handle() : nullptr, LVSIL_SMALL);
}

void ViewArea::ShowSelection()
{
    const Selection& selection = m_host->Selected();
    const TreeItem* place = selection.ActiveView() ? nullptr : m_host->Tree().Find(selection.Item().Get());

    ShowOverview(place ? HelpAddressOf(*place->node, HelpType::Overview) : L"");
    const bool isFilled = selection.ActiveView() || m_overview.Handle();

    std::vector<const TreeItem*> children;
    for (std::size_t i = 0; place && !isFilled && i < place->children.size(); ++i)
    {
        if (place->children[i]->IsVisible())
            children.push_back(place->children[i].get());
    }
    ::SetWindowTextW(m_notice, place ? L"This item has nothing more to show." : L"");
    ::ShowWindow(m_notice, !isFilled && children.empty() ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(m_list, children.empty() ? SW_HIDE : SW_SHOWNA);
    ListChildren(children);
}

void ViewArea::TakeFocus() const
{
    if (const ItemView* active = m_host->Selected().ActiveView())
        ::SetFocus(active->window);
    else if (m_overview.Handle())
        ::SetFocus(m_overview.Handle());
    else if (!m_listed.empty())
        ::SetFocus(m_list);
}

winui::MessageResult ViewArea::OnMessage(const winui::Message& message)
{
    switch (message.id)
    {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_CTLCOLORSTATIC:
        ::SetBkMode(reinterpret_cast<HDC>(message.wParam), TRANSPARENT);
        ::SetTextColor(reinterpret_cast<HDC>(message.wParam), ::GetSysColor(COLOR_GRAYTEXT));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    case WM_NOTIFY:
        if (const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
            header->hwndFrom == m_list && header->code == LVN_ITEMACTIVATE)
        {
            const NodePtr& chosen = m_listed.at(ListView_GetNextItem(m_list, -1, LVNI_SELECTED)).first;
            m_host->OnItemEvents(chosen->Id(), ItemEvent::Select, nullptr);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void ViewArea::ShowOverview(const std::wstring& address)
{
    if (std::exchange(m_overviewAddress, address) == address)
        return;

    if (m_overview.Handle())
        ::DestroyWindow(m_overview.Handle());
    if (!address.empty() && m_overview.Create(Handle(), PageFlags))
    {
        winui::FillParent(m_overview.Handle());
        m_overview.Navigate(address.c_str());
    }
}

// An unchanged list keeps its selection and its scroll position.
void ViewArea::ListChildren(const std::vector<const TreeItem*>& children)
{
    decltype(m_listed) listed;
    for (const TreeItem* child : children)
        listed.emplace_back(child->node, child->revision);
    if (std::exchange(m_listed, listed) == listed)
        return;

    ListView_DeleteAllItems(m_list);
    for (const TreeItem* child : children)
    {
        const LVITEMW row{.mask = LVIF_TEXT | LVIF_IMAGE,
                          .iItem = INT_MAX,
                          .pszText = const_cast<wchar_t*>(child->name.c_str()),
                          .iImage = m_host->Icons().IndexOf(m_host->Icons().IconOf(*child->node->ItemUI()))};
        ListView_InsertItem(m_list, &row);
    }
    ListView_SetColumnWidth(m_list, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void ViewArea::Layout() const
{
    if (!m_host)
        return;
    winui::FillParent(m_notice);
    winui::FillParent(m_list);
    if (m_overview.Handle())
        winui::FillParent(m_overview.Handle());
    ListView_SetColumnWidth(m_list, 0, LVSCW_AUTOSIZE_USEHEADER);
    m_host->Selected().Layout();
}

} // namespace standin
