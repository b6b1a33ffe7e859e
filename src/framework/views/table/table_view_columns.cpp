#include "framework/gdi/gdi_objects.h"
#include "framework/views/table/list_text.h"
#include "framework/views/table/table_view.h"
#include "resources/resource_ids.h"
#include "winui/resource_strings.h"

#include <commctrl.h>

#include <algorithm>

namespace
{

int ScreenPixelsPerInch() noexcept
{
    static const int pixels = ::GetDeviceCaps(CqzScreenDC().Get(), LOGPIXELSX);
    return pixels;
}

// In the header's menu, column i has the command i + 1. These follow the last column's.
constexpr std::size_t SizeOneOffset = 1;
constexpr std::size_t SizeAllOffset = 2;

} // namespace

void CzxTableView::LoadColumns()
{
    if (!m_model)
        return;

    std::vector<Column> columns;
    std::vector<std::size_t> visible;
    for (const UINT32 id : m_model.GetColumns())
    {
        const TableColumnInfo info = m_model.GetColumnInfo(id);
        if (info.visible || columns.empty())
            visible.push_back(columns.size());
        columns.push_back(
            {id, info.header.Get(), ::MulDiv(info.width, ScreenPixelsPerInch(), USER_DEFAULT_SCREEN_DPI)});
    }
    m_columns = std::move(columns);

    if (const std::optional<TableSort> sort = m_model.GetSort())
    {
        if (const auto column = std::ranges::find(m_columns, sort->columnId, &Column::id); column != m_columns.end())
        {
            m_sortColumn = column - m_columns.begin();
            m_ascending = sort->ascending;
        }
    }
    for (const std::size_t column : visible)
        ShowColumn(column);
}

void CzxTableView::ShowColumn(std::size_t column)
{
    ListText header(m_columns[column].header);
    const LVCOLUMNW description{.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM,
                                .fmt = LVCFMT_LEFT,
                                .cx = m_columns[column].width,
                                .pszText = header.Get(),
                                .iSubItem = static_cast<int>(column)};
    ListView_InsertColumn(m_list, ListIndexOf(column), &description);
    m_columns[column].shown = true;
    ShowSortArrow();
    FillColumn(column);
}

void CzxTableView::HideColumn(std::size_t column)
{
    m_columns[column].width = ListView_GetColumnWidth(m_list, ListIndexOf(column));
    ListView_DeleteColumn(m_list, ListIndexOf(column));
    m_columns[column].shown = false;
}

// Where the column stands in the list, or would if it were shown.
int CzxTableView::ListIndexOf(std::size_t column) const noexcept
{
    return std::ranges::count(std::span(m_columns).first(column), true, &Column::shown);
}

void CzxTableView::SortByListColumn(int listIndex)
{
    for (std::size_t column = 0; column < m_columns.size(); ++column)
    {
        if (m_columns[column].shown && ListIndexOf(column) == listIndex)
        {
            m_ascending = m_sortColumn != column || !m_ascending;
            m_sortColumn = column;
            ShowSortArrow();
            return Sort();
        }
    }
}

// A hidden sort column shows no arrow.
void CzxTableView::ShowSortArrow() const noexcept
{
    const HWND header = ListView_GetHeader(m_list);
    for (std::size_t column = 0; column < m_columns.size(); ++column)
    {
        HDITEMW item{.mask = HDI_FORMAT};
        if (!m_columns[column].shown || !Header_GetItem(header, ListIndexOf(column), &item))
            continue;
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (m_sortColumn == column)
            item.fmt |= m_ascending ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, ListIndexOf(column), &item);
    }
}

void CzxTableView::ShowHeaderMenu(POINT screen)
{
    const qz::pkw::osdep::UniqueResource<HMENU, ::DestroyMenu> menu(::CreatePopupMenu());
    const std::size_t count = m_columns.size();
    ::AppendMenuW(menu.Get(), MF_STRING, count + SizeOneOffset, LoadStringResource(IDS_SIZE_COLUMN_TO_FIT).Data());
    ::AppendMenuW(menu.Get(), MF_STRING, count + SizeAllOffset, LoadStringResource(IDS_SIZE_ALL_COLUMNS_TO_FIT).Data());
    ::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    for (std::size_t column = 0; column < count; ++column)
    {
        const UINT state = (m_columns[column].shown ? MFS_CHECKED : 0) | (column == 0 ? MFS_DISABLED : 0);
        ::AppendMenuW(menu.Get(), MF_STRING | state, column + 1, m_columns[column].header.Data());
    }

    HDHITTESTINFO hit{.pt = screen, .iItem = -1};
    const HWND header = ListView_GetHeader(m_list);
    ::ScreenToClient(header, &hit.pt);
    ::SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));

    const int command =
        ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, Handle(), nullptr);
    if (command > 0)
        RunHeaderCommand(command, hit.iItem);
}

void CzxTableView::RunHeaderCommand(std::size_t command, int listIndex)
{
    const std::size_t count = m_columns.size();
    if (command == count + SizeOneOffset)
    {
        ListView_SetColumnWidth(m_list, listIndex, LVSCW_AUTOSIZE);
    }
    else if (command == count + SizeAllOffset)
    {
        for (int each = 0; each < ListIndexOf(count); ++each)
            ListView_SetColumnWidth(m_list, each, LVSCW_AUTOSIZE);
    }
    else if (const std::size_t column = command - 1; m_columns[column].shown)
    {
        HideColumn(column);
    }
    else
    {
        ShowColumn(column);
    }
    m_layoutChanged = true;
}

void CzxTableView::SaveChangedLayout()
{
    if (!std::exchange(m_layoutChanged, false))
        return;

    // All widths are read first: the list may be gone after a call into the model.
    for (std::size_t column = 0; column < m_columns.size(); ++column)
    {
        if (m_columns[column].shown)
            m_columns[column].width = ListView_GetColumnWidth(m_list, ListIndexOf(column));
    }
    for (const Column& column : m_columns)
        m_model.SaveColumnInfo(column.id, ::MulDiv(column.width, USER_DEFAULT_SCREEN_DPI, ScreenPixelsPerInch()),
                               column.shown);
    if (m_sortColumn)
        m_model.SaveSort({m_columns[*m_sortColumn].id, m_ascending});
}
