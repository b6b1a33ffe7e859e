/*
 * Times how long the table view takes to refill itself, with a plain list view control given the
 * same cells as the yardstick. The table's item comes from a running host and is filled with
 * generated text. The view is created in a frame window, shown, activated and told to refresh. It
 * is then destroyed, and a bare list takes its place in the same frame at the same size.
 */
#include "bench/benchmark.h"
#include "framework/module/window_messages.h"
#include "framework/views/view_factory.h"
#include "standins/host/core/host.h"
#include "standins/host/core/unattended_front_end.h"
#include "tests/views/table_items.h"
#include "winui/window.h"

#include <commctrl.h>

#include <stdexcept>

namespace
{

using namespace zx::bench;
using namespace zx::test;

constexpr int RowCount = 5'000;
constexpr int ColumnCount = 5;
constexpr int Rounds = 3;
constexpr SIZE WindowSize{600, 400};

void Describe(TableItem& table)
{
    table.columns.assign(ColumnCount, {L"Column"});
    table.rows.resize(RowCount);
    for (int row = 0; row < RowCount; ++row)
    {
        // Cells are numbered row by row, so row 2, column 3 holds "Cell 13".
        for (int column = 0; column < ColumnCount; ++column)
            table.rows[row].cells.push_back(L"Cell " + std::to_wstring(row * ColumnCount + column));
    }
}

HWND CreateBareList(HWND parent)
{
    const HWND list = winui::CreateControl(
        WC_LISTVIEWW, {.parent = parent, .style = WS_CHILD | WS_VISIBLE | LVS_REPORT, .size = WindowSize});
    const LVCOLUMNW column{.mask = LVCF_WIDTH, .cx = WindowSize.cx / ColumnCount};
    for (int index = 0; index < ColumnCount; ++index)
        ListView_InsertColumn(list, index, &column);
    return list;
}

// With redrawing off, like the table view.
void FillBareList(HWND list, TableItem& table)
{
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    // Announces the number of rows, so that the control can allocate for them once instead of
    // growing as they arrive.
    ListView_SetItemCount(list, RowCount);
    for (int row = 0; row < RowCount; ++row)
    {
        for (int column = 0; column < ColumnCount; ++column)
        {
            // Column 0 has to come first: its message inserts the row, and the other columns then
            // set their text in the row that exists.
            const LVITEMW cell{
                .mask = LVIF_TEXT, .iItem = row, .iSubItem = column, .pszText = table.rows[row].cells[column].data()};
            ::SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cell));
        }
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

} // namespace

ZX_BENCHMARK(TableViewRefill)
{
    standin::UnattendedFrontEnd frontEnd([](const standin::Prompt&) {}, [](const std::wstring&) {});
    standin::Host host({}, frontEnd);
    host.Start(TableProvider::Entry);
    host.Items().Get(CQZIM(TableType, TableType));
    TableItem& table = *TableItem::current;
    Describe(table);

    const standin::OwnedWindow frame(
        winui::CreateControl(L"STATIC", {.style = WS_POPUP | WS_VISIBLE, .size = WindowSize}));
    const auto view = CreateTableView(table, L"Table");
    HWND window = nullptr;
    ThrowIfFailed(view->ZvxCreateWindow(frame.Get(), &window));
    winui::FillParent(window);
    ::ShowWindow(window, SW_SHOW);
    view->Activate();

    // SendMessageW returns once the window has handled the message, so the refill is timed as far
    // as the view does it within that call.
    const double refill = BestOf(Rounds, [&] { ::SendMessageW(window, ZvxMessage::RefreshViewWindows, 0, 0); });
    // Without this check, a refresh that left rows out would count as a fast one.
    if (ListView_GetItemCount(::GetWindow(window, GW_CHILD)) != RowCount)
        throw std::logic_error("the table view lacks rows");
    view->DestroyWindow();

    const HWND bareList = CreateBareList(frame.Get());
    // Filled once before the timing, so that every timed round also deletes 5,000 old rows, the
    // first one included.
    FillBareList(bareList, table);
    report.push_back({.name = "refill a table view, 5,000 rows of 5 cells",
                      .figure = refill,
                      .yardstickName = "a bare list view",
                      .yardstick = BestOf(Rounds, [&] { FillBareList(bareList, table); }),
                      .targetRatio = 2});
}
