#include "framework/views/table/table_view.h"

#include "framework/module/window_messages.h"
#include "framework/views/view_host.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>

namespace
{

POINT ToPoint(LPARAM position) noexcept
{
    return {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
}

POINT MessagePosition() noexcept
{
    return ToPoint(static_cast<LPARAM>(::GetMessagePos()));
}

// A copy, because some notification records are packed and so may lie at any address.
template <class Record>
Record Read(LPARAM address) noexcept
{
    Record record;
    std::memcpy(&record, reinterpret_cast<const void*>(address), sizeof(record));
    return record;
}

} // namespace

HRESULT CzxTableView::ZvxCreateWindow(HWND parent)
{
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    CreateDisplayWindow(parent);
    return S_OK;
}

HRESULT CzxTableView::Activate()
{
    Refill();
    return S_OK;
}

HRESULT CzxTableView::Deactivate()
{
    SaveChangedLayout();
    m_rows.reset();
    return S_OK;
}

winui::MessageResult CzxTableView::OnMessage(const winui::Message& message)
{
    constexpr LPARAM FromKeyboard = -1;

    if (message.id == ZvxMessage::RefreshViewWindows)
    {
        Refill();
        return 0;
    }

    switch (message.id)
    {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        winui::FillParent(m_list);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_NOTIFY:
        return OnNotify(message.lParam);
    case WM_CONTEXTMENU:
        // The menu key, and a click on the header of a list that does not pass the header's NM_RCLICK on.
        if (message.lParam == FromKeyboard)
            ShowSelectionMenu();
        else if (IsOnHeader(ToPoint(message.lParam)))
            ShowHeaderMenu(ToPoint(message.lParam));
        return 0;
    default:
        return std::nullopt;
    }
}

winui::MessageResult CzxTableView::OnNotify(LPARAM record)
{
    switch (Read<NMHDR>(record).code)
    {
    case NM_DBLCLK:
        Open(MessagePosition());
        return 1;
    case NM_RCLICK:
        ShowContextMenu(MessagePosition());
        return 1;
    case LVN_BEGINDRAG:
        Drag(Read<NMLISTVIEW>(record).iItem);
        return 0;
    case LVN_COLUMNCLICK:
        SortByListColumn(Read<NMLISTVIEW>(record).iSubItem);
        return 1;
    case LVN_KEYDOWN:
        if (Read<NMLVKEYDOWN>(record).wVKey == VK_DELETE)
            DeleteSelection();
        return 0;
    case LVN_DELETEALLITEMS:
        return 1; // spares a notification for each item
    case HDN_ENDTRACKW:
    case HDN_DIVIDERDBLCLICKW:
        m_layoutChanged = true;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void CzxTableView::OnCreate()
{
    constexpr DWORD Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SHOWSELALWAYS;
    constexpr DWORD ExtendedStyle = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP;

    m_list = winui::CreateControl(WC_LISTVIEWW, {.parent = Handle(), .style = Style});
    ListView_SetExtendedListViewStyleEx(m_list, ExtendedStyle, ExtendedStyle);

    // A model that cannot describe its columns leaves the table empty.
    HostCall([&] { LoadColumns(); });

    if (const HWND header = ListView_GetHeader(m_list))
        m_headerPainter.Attach(header);
    m_listPainter.SetBackgroundSysColor(COLOR_WINDOW);
    m_listPainter.Attach(m_list);
    AttachImageList();
}

void CzxTableView::OnDestroy()
{
    // The image list is the host's, and the list would destroy it.
    ListView_SetImageList(m_list, nullptr, LVSIL_SMALL);
    SaveChangedLayout();
    m_list = nullptr;
}

void CzxTableView::OnSetFocus() const noexcept
{
    ::SetFocus(m_list);
    if (ListView_GetItemCount(m_list) > 0 && ListView_GetSelectedCount(m_list) == 0)
        ListView_SetItemState(m_list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CzxTableView::AttachImageList()
{
    const ViewHost host(m_owner);
    HIMAGELIST images = nullptr;
    if (!host.context || FAILED(host.context->GetImageList(m_images.Put())) || !m_images ||
        FAILED(m_images->GetHandle(&images)))
        return;

    // The list gives the images its own background colour, which the host's other windows must not get.
    const COLORREF background = ::ImageList_GetBkColor(images);
    ListView_SetImageList(m_list, images, LVSIL_SMALL);
    ::ImageList_SetBkColor(images, background);
}
