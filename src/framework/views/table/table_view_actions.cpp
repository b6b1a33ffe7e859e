#include "framework/clipboard/drag_data.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/views/table/table_view.h"
#include "framework/views/view_host.h"
#include "qz/pkw/osdep/plain_unknown.h"

#include <commctrl.h>

namespace
{

class DropSource : public CqzIUnknown<IDropSource>
{
public:
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) noexcept override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        return keyState & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }

    STDMETHODIMP GiveFeedback(DWORD) noexcept override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

bool HasParent(IUnknown* object) noexcept
{
    const auto item = Query<IzxItemUI3>(object);
    CqzComPtr<IEnumQZIM> parents;
    CQZIM parent;
    ULONG fetched = 0;
    return item && SUCCEEDED(item->EnumParents(parents.Put())) && parents &&
           parents->Next(1, &parent, &fetched) == S_OK;
}

} // namespace

bool CzxTableView::IsOnHeader(POINT screen) const noexcept
{
    RECT header{};
    return !m_columns.empty() && ::GetWindowRect(ListView_GetHeader(m_list), &header) && ::PtInRect(&header, screen);
}

std::shared_ptr<const CzxTableView::Row> CzxTableView::RowUnder(POINT screen) const noexcept
{
    LVHITTESTINFO hit{.pt = screen};
    ::ScreenToClient(m_list, &hit.pt);
    ListView_SubItemHitTest(m_list, &hit);
    return !IsOnHeader(screen) && (hit.flags & LVHT_ONITEM) ? RowAt(hit.iItem) : nullptr;
}

// The host selects the item in its tree, where only an item with a parent has a place.
void CzxTableView::Open(POINT screen) const
{
    const ViewHost host(m_owner);
    if (const auto row = RowUnder(screen); row && host.ui && HasParent(row->item.Get()))
        host.ui->NotifyItem(&row->identity, ItemEvent::Select, nullptr, 0, 0);
}

void CzxTableView::ShowContextMenu(POINT screen)
{
    if (IsOnHeader(screen))
        ShowHeaderMenu(screen);
    else if (const auto row = RowUnder(screen))
        ShowItemMenu(*row, screen);
}

void CzxTableView::ShowSelectionMenu() const
{
    const int position = ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
    if (const auto row = RowAt(position))
    {
        RECT label{};
        ListView_GetItemRect(m_list, position, &label, LVIR_LABEL);
        POINT corner{label.left, label.bottom};
        ::ClientToScreen(m_list, &corner);
        ShowItemMenu(*row, corner);
    }
}

void CzxTableView::ShowItemMenu(const Row& row, POINT screen) const
{
    const ViewHost host(m_owner);
    CqzComPtr<IUnknown> item;
    if (!host.ui || !host.context || FAILED(host.context->FindItemUI(&row.identity, item.Put())))
        return;
    if (const auto menu = Query<IzxPopupMenu>(item))
        host.ui->ShowPopupMenu(menu.Get(), screen.x, screen.y);
}

void CzxTableView::DeleteSelection()
{
    std::vector<CQZIM> selection;
    for (int position = -1; (position = ListView_GetNextItem(m_list, position, LVNI_SELECTED)) >= 0;)
    {
        if (const auto row = RowAt(position))
            selection.push_back(row->identity);
    }

    const ViewHost host(m_owner);
    if (selection.empty() || !host.ui)
        return;
    const auto items = CreateComObject<CzxpEnumQZIMOnSTL>(std::move(selection));
    if (SUCCEEDED(host.ui->DeleteItems(items.Get())))
        Refill();
}

void CzxTableView::Drag(int position) const
{
    const ViewHost host(m_owner);
    const auto row = RowAt(position);
    CqzComPtr<IUnknown> item;
    if (!row || !host.ui || FAILED(host.ui->GetItemUI(&row->identity, item.Put())))
        return;

    const auto data = CreateComObject<CzxuDragData>();
    data->SetItem(item.Get());
    DropSource source;
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(data.Get(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
}
