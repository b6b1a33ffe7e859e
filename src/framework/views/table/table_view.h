#pragma once

#include "framework/gdi/flicker_free_window.h"
#include "framework/identity/qzim.h"
#include "framework/views/display.h"
#include "framework/views/table/table_model.h"
#include "sdk/host.h"
#include "sdk/item_ui.h"

// Shows an item's children as a report list, with the columns, cell texts and order that the item's model gives.
// It is empty for an item without a model.
//
// Any call into the host or the model may dispatch messages, and so refill, deactivate or destroy the view.
class CzxTableView : public CzxDisplay
{
public:
    explicit CzxTableView(CzxItemUI* owner) noexcept : m_owner(owner), m_model(owner) {}

    HRESULT ZvxCreateWindow(HWND parent) override;
    HRESULT Activate() override;
    HRESULT Deactivate() override;

private:
    struct Column
    {
        UINT32 id;
        WideString header;
        int width; // pixels of the screen; while the column is shown, the list knows better
        bool shown = false;
    };

    struct Row
    {
        CQZIM identity;
        CqzComPtr<IUnknown> item;
        HICON icon = nullptr;
        std::vector<BstrHolder> cells; // of hidden columns too
    };

    // Shared, so that whoever works on the rows keeps them while the view drops or replaces its own.
    using Rows = std::shared_ptr<const std::vector<Row>>;

    enum class RefillState
    {
        Idle,
        Busy,
        BusyAndStale // another refill was asked for meanwhile
    };

    // The window (table_view.cpp).
    winui::MessageResult OnMessage(const winui::Message& message) override;
    winui::MessageResult OnNotify(LPARAM record);
    void OnCreate();
    void OnDestroy();
    void OnSetFocus() const noexcept;
    void AttachImageList();

    // Columns (table_view_columns.cpp). The first one is always shown, since its cells are the list's items.
    void LoadColumns();
    void ShowColumn(std::size_t column);
    void HideColumn(std::size_t column);
    int ListIndexOf(std::size_t column) const noexcept;
    void SortByListColumn(int listIndex);
    void ShowSortArrow() const noexcept;
    void ShowHeaderMenu(POINT screen);
    void RunHeaderCommand(std::size_t command, int listIndex);
    void SaveChangedLayout();

    // Rows (table_view_rows.cpp). A list item's parameter is the index of its row.
    void Refill();
    template <class Work>
    void WithoutRefill(Work work);
    std::vector<Row> LoadRows() const;
    std::optional<Row> LoadRow(IzxHostUI& host, CQZIM identity) const;
    void FillList();
    void InsertItems(const std::vector<Row>& rows);
    void FillColumn(std::size_t column) const;
    void Sort();
    void SortList();
    std::shared_ptr<const Row> RowAt(int position) const noexcept;

    // What the user does to rows (table_view_actions.cpp).
    bool IsOnHeader(POINT screen) const noexcept;
    std::shared_ptr<const Row> RowUnder(POINT screen) const noexcept;
    void Open(POINT screen) const;
    void ShowContextMenu(POINT screen);
    void ShowSelectionMenu() const;
    void ShowItemMenu(const Row& row, POINT screen) const;
    void DeleteSelection();
    void Drag(int position) const;

    CzxItemUI* m_owner;
    TableModel m_model;
    CqzComPtr<IzxHostImageList> m_images;

    HWND m_list = nullptr;
    CqzFlickerFreeWnd m_listPainter;
    CqzFlickerFreeWnd m_headerPainter;

    std::vector<Column> m_columns;
    std::optional<std::size_t> m_sortColumn;
    bool m_ascending = true;
    bool m_layoutChanged = false;

    Rows m_rows; // null while the list's items, if any, are left over from before
    RefillState m_refillState = RefillState::Idle;
};
