/*
 * Loads the visible items of the view's model into rows, inserts them into the list control and
 * sorts them there. Refill replaces m_rows, and FillList then makes one list item for each row,
 * with the row's index in m_rows as its lParam. Sorting moves the list items and leaves m_rows
 * alone, so a list position has to go through RowAt to find its row. Refill and Sort both run
 * inside WithoutRefill, which keeps one from starting in the middle of the other.
 */
#include "framework/module/window_messages.h"
#include "framework/text/natural_compare.h"
#include "framework/views/table/list_text.h"
#include "framework/views/table/table_view.h"
#include "framework/views/view_host.h"
#include "qz/pkw/scope_exit.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace
{

void SetCell(HWND list, int position, int listIndex, const BstrHolder& cell) noexcept
{
    ListText text(cell.View());
    const LVITEMW item{.mask = LVIF_TEXT, .iItem = position, .iSubItem = listIndex, .pszText = text.Get()};
    ListView_SetItem(list, &item);
}

// Asks the host once for each icon, since most rows share a few.
class ImageIndexes
{
public:
    explicit ImageIndexes(IzxHostImageList* images) noexcept : m_images(images) {}

    int Of(HICON icon)
    {
        // The entry goes in before the host is asked, so an icon that failed once stays at NoImage
        // and is not asked about again. A null icon or a missing image list gives NoImage as well.
        const auto [entry, isNew] = m_known.try_emplace(icon, NoImage);
        if (isNew && icon && m_images && FAILED(m_images->GetIconIndex(icon, 0, &entry->second)))
            entry->second = NoImage;
        return entry->second;
    }

private:
    static constexpr INT32 NoImage = -1;

    IzxHostImageList* m_images;
    std::map<HICON, INT32> m_known;
};

template <class Compare>
int CALLBACK CompareItems(LPARAM left, LPARAM right, LPARAM compare) noexcept
{
    int order = 0;
    HostCall([&] { order = (*reinterpret_cast<Compare*>(compare))(left, right); });
    return order;
}

template <class Compare>
void SortItems(HWND list, Compare compare) noexcept
{
    // The comparer lives in this frame, which is long enough because the list finishes sorting
    // before the call returns.
    ListView_SortItems(list, &CompareItems<Compare>, &compare);
}

} // namespace

// A refill that is asked for during the work follows it, by way of a posted message.
template <class Work>
void CzxTableView::WithoutRefill(Work work)
{
    // However many requests arrive during the work, they end in a single refill: a Refill called
    // while LoadRows runs turns Busy into BusyAndStale and returns, and the guard below then posts
    // one message. A Sort that arrives meanwhile is answered the same way, as a refill ends by
    // sorting.
    if (m_refillState != RefillState::Idle)
    {
        m_refillState = RefillState::BusyAndStale;
        return;
    }

    m_refillState = RefillState::Busy;
    const qz::pkw::ScopeExit done([this] {
        if (std::exchange(m_refillState, RefillState::Idle) == RefillState::BusyAndStale && Handle())
            ::PostMessageW(Handle(), ZvxMessage::RefreshViewWindows, 0, 0);
    });
    work();
}

void CzxTableView::Refill()
{
    // InsertItems takes the first cell of each row, so there must be at least one column.
    if (m_columns.empty())
        return;
    WithoutRefill([this] {
        // Until the new rows are complete RowAt answers null, so an old list item is not paired
        // with a new row.
        m_rows.reset();
        m_rows = std::make_shared<const std::vector<Row>>(LoadRows());
        FillList();
    });
}

void CzxTableView::Sort()
{
    WithoutRefill([this] { SortList(); });
}

std::vector<CzxTableView::Row> CzxTableView::LoadRows() const
{
    std::vector<Row> rows;
    const ViewHost host(m_owner);
    const CqzComPtr<IEnumQZIM> items = m_model.EnumItems();
    if (!items || !host.ui)
        return rows;

    ULONG fetched = 0;
    // The exchange hands the identity to the row and leaves an empty one for Next to fill.
    for (CQZIM identity; items->Next(1, &identity, &fetched) == S_OK;)
    {
        if (std::optional<Row> row = LoadRow(*host.ui, std::exchange(identity, {})))
            rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<CzxTableView::Row> CzxTableView::LoadRow(IzxHostUI& host, CQZIM identity) const
{
    Row row{std::move(identity)};
    if (FAILED(host.GetItemUI(&row.identity, row.item.Put())))
        return std::nullopt;

    const auto item = Query<IzxItemUI>(row.item);
    UINT32 state = 0;
    if (!item || FAILED(item->GetStateFlags(&state)) || !(state & ItemState::Visible))
        return std::nullopt;

    GetItemIcons(item.Get(), &row.icon, nullptr);
    // Hidden columns get a cell too, so that cells and m_columns share their indexes.
    row.cells.reserve(m_columns.size());
    for (const Column& column : m_columns)
        row.cells.push_back(m_model.GetCellText(row.item.Get(), column.id));
    return row;
}

void CzxTableView::FillList()
{
    // This copy keeps the rows alive if m_rows is dropped while the list handles messages.
    const Rows rows = m_rows;
    ::SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    const qz::pkw::ScopeExit redraw([this] {
        ::SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
        if (m_list)
            ::RedrawWindow(m_list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    });

    InsertItems(*rows);
    SortList();
}

void CzxTableView::InsertItems(const std::vector<Row>& rows)
{
    // Nothing is painted meanwhile. With full-row selection on, the list asks its header which column comes first for
    // every cell that it is given, and a subclass on either window can cost more than the list itself does. So both
    // painters step aside, and the selection spans the row again once the items are in; the list looks the same.
    const HWND header = m_headerPainter.Handle();
    m_listPainter.Detach();
    m_headerPainter.Detach();
    ListView_SetExtendedListViewStyleEx(m_list, LVS_EX_FULLROWSELECT, 0);
    const qz::pkw::ScopeExit restore([this, header] {
        ListView_SetExtendedListViewStyleEx(m_list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        HostCall([&] {
            m_listPainter.Attach(m_list);
            if (header)
                m_headerPainter.Attach(header);
        });
    });

    ListView_DeleteAllItems(m_list);
    ListView_SetItemCount(m_list, rows.size());

    ImageIndexes images(m_images.Get());
    int position = 0;
    for (const Row& row : rows)
    {
        ListText text(row.cells.front().View());
        const LVITEMW item{.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM,
                           .iItem = position,
                           .pszText = text.Get(),
                           .iImage = images.Of(row.icon),
                           .lParam = position};
        ListView_InsertItem(m_list, &item);

        // The list numbers only the shown columns. With column 1 hidden and column 2 shown, the
        // cell of column 2 goes to list index 1.
        int listIndex = 0;
        for (std::size_t column = 1; column < m_columns.size(); ++column)
        {
            if (m_columns[column].shown)
                SetCell(m_list, position, ++listIndex, row.cells[column]);
        }
        ++position;
    }
}

void CzxTableView::FillColumn(std::size_t column) const
{
    const int listIndex = ListIndexOf(column);
    // Goes through RowAt, since the list may be in sorted order, and stops at the first position
    // without a row.
    for (int position = 0; const auto row = RowAt(position); ++position)
        SetCell(m_list, position, listIndex, row->cells[column]);
}

void CzxTableView::SortList()
{
    if (!m_sortColumn || !m_rows)
        return;

    SortItems(m_list,
              [this, rows = m_rows, column = *m_sortColumn, ascending = m_ascending](LPARAM left, LPARAM right) {
                  const Row& a = rows->at(left);
                  const Row& b = rows->at(right);
                  const wchar_t* textA = a.cells[column].View().data();
                  const wchar_t* textB = b.cells[column].View().data();

                  const std::optional<INT32> byModel =
                      m_model.Compare(m_columns[column].id, textA, textB, a.item.Get(), b.item.Get());
                  // Clamping comes before the negation, since the smallest INT32 has no positive
                  // counterpart. A model's answer of 5 becomes 1, or -1 when descending.
                  const int order = std::clamp(byModel ? *byModel : NaturalCompareNoCase(textA, textB), -1, 1);
                  return ascending ? order : -order;
              });
}

// Null for a position that the list does not have, and after the rows were dropped.
std::shared_ptr<const CzxTableView::Row> CzxTableView::RowAt(int position) const noexcept
{
    LVITEMW item{.mask = LVIF_PARAM, .iItem = position};
    if (!m_rows || position < 0 || !ListView_GetItem(m_list, &item))
        return nullptr;

    const auto index = static_cast<std::size_t>(item.lParam);
    // The pointer shares ownership of the whole vector, so the row outlives a refill that replaces
    // m_rows.
    return index < m_rows->size() ? std::shared_ptr<const Row>(m_rows, &(*m_rows)[index]) : nullptr;
}
