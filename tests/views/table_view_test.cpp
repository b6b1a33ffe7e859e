#include "framework/diagnostics/crash_handlers.h"
#include "framework/module/window_messages.h"
#include "framework/views/view_factory.h"
#include "standins/machine/temp_folder.h"
#include "tests/views/view_test.h"
#include "winui/subclass.h"

#include <commctrl.h>

using namespace zx::test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{

thread_local bool g_failsNextAllocation = false;

// Reads the next popup menu that a window tracks, and chooses an entry of it with the keyboard.
class MenuUser : public winui::Subclass
{
public:
    MenuUser(HWND owner, std::wstring choice) : m_choice(std::move(choice)) { Attach(owner); }

    Lines entries; // "4 Size Column to Fit", "1 Name checked disabled"

private:
    winui::MessageResult OnMessage(const winui::Message& message) override
    {
        if (message.id != WM_ENTERIDLE || !entries.empty())
            return std::nullopt;

        const auto popup = reinterpret_cast<HWND>(message.lParam);
        const auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
        bool reached = false;
        for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        {
            wchar_t text[MAX_PATH]{};
            if (!::GetMenuStringW(menu, position, text, MAX_PATH, MF_BYPOSITION))
                continue;
            const UINT state = ::GetMenuState(menu, position, MF_BYPOSITION);
            entries.push_back(std::to_wstring(::GetMenuItemID(menu, position)) + L' ' + text +
                              (state & MF_CHECKED ? L" checked" : L"") + (state & MF_DISABLED ? L" disabled" : L""));
            if (!reached)
                ::PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
            reached = reached || text == m_choice;
        }
        ::PostMessageW(popup, WM_KEYDOWN, reached ? VK_RETURN : VK_ESCAPE, 0);
        return std::nullopt;
    }

    std::wstring m_choice;
};

// Tells whether a window draws off screen, as its flicker-free painter has it do.
class PaintWatcher : public winui::Subclass
{
public:
    explicit PaintWatcher(HWND window) { Attach(window); }

    bool DrawsOffScreen()
    {
        m_printed = false;
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return m_printed;
    }

private:
    winui::MessageResult OnMessage(const winui::Message& message) override
    {
        m_printed = m_printed || message.id == WM_PRINTCLIENT;
        return std::nullopt;
    }

    bool m_printed = false;
};

class TableView : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Table().columns = {{L"Name"}, {L"Slot", 60}, {L"Note", 120}};
        Table().rows = {{{L"Item10", L"1", L"c"}}, {{L"item2", L"3", L"a"}}, {{L"Item9", L"2", L"b"}}};
    }

    void Open() { ViewTest::Open(CreateTableView(Table(), L"Table")); }

    HWND List() const { return ::GetWindow(m_window, GW_CHILD); }
    HWND Header() const { return ListView_GetHeader(List()); }

    // "Name ^", "Slot"
    Lines Headers() const
    {
        Lines headers;
        for (int column = 0; column < Header_GetItemCount(Header()); ++column)
        {
            wchar_t text[MAX_PATH]{};
            HDITEMW item{.mask = HDI_TEXT | HDI_FORMAT, .pszText = text, .cchTextMax = MAX_PATH};
            Header_GetItem(Header(), column, &item);
            headers.push_back(std::wstring(text) + (item.fmt & HDF_SORTUP ? L" ^" : L"") +
                              (item.fmt & HDF_SORTDOWN ? L" v" : L""));
        }
        return headers;
    }

    // "Item10|1|c"
    Lines Rows() const
    {
        Lines rows(ListView_GetItemCount(List()));
        for (std::size_t row = 0; row < rows.size(); ++row)
        {
            for (int column = 0; column < Header_GetItemCount(Header()); ++column)
            {
                wchar_t text[2 * MAX_PATH]{};
                ListView_GetItemText(List(), row, column, text, std::size(text));
                rows[row] += (column == 0 ? L"" : L"|") + std::wstring(text);
            }
        }
        return rows;
    }

    POINT OnHeader(int column) const
    {
        RECT bounds{};
        Header_GetItemRect(Header(), column, &bounds);
        return {(bounds.left + bounds.right) / 2, bounds.bottom / 2};
    }

    POINT OnRow(int position) const
    {
        RECT bounds{};
        ListView_GetItemRect(List(), position, &bounds, LVIR_LABEL);
        return {bounds.left + 10, (bounds.top + bounds.bottom) / 2};
    }

    // Posted with the cursor there, as the mouse would.
    static void Post(HWND window, POINT point, std::initializer_list<UINT> messages)
    {
        POINT screen = point;
        ::ClientToScreen(window, &screen);
        ::SetCursorPos(screen.x, screen.y);
        for (const UINT message : messages)
            ::PostMessageW(window, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    void Click(HWND window, POINT point, std::initializer_list<UINT> messages = {WM_LBUTTONDOWN, WM_LBUTTONUP})
    {
        Post(window, point, messages);
        WaitUntilIdle();
    }

    Lines ChooseFromHeaderMenu(int column, std::wstring choice)
    {
        MenuUser user(m_window, std::move(choice));
        Click(Header(), OnHeader(column), {WM_RBUTTONDOWN, WM_RBUTTONUP});
        return user.entries;
    }

    void SelectRow(int position) const { ListView_SetItemState(List(), position, LVIS_SELECTED, LVIS_SELECTED); }
    void PressDelete() const { ::SendMessageW(List(), WM_KEYDOWN, VK_DELETE, 0); }
    void AskForRefill() const { ::SendMessageW(m_window, ZvxMessage::RefreshViewWindows, 0, 0); }
};

} // namespace

// For the whole suite. Only a lack of memory can make a refill throw.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    void* block = std::exchange(g_failsNextAllocation, false) ? nullptr : std::malloc(size);
    return block ? block : throw std::bad_alloc();
}

TEST_F(TableView, ShowsTheVisibleChildrenWithTheirIconsAndCells)
{
    Table().rows.push_back({{std::wstring(300, L'x')}});
    Host().Items().Get(RowId(1))->ItemUI()->SetStateFlags(0);
    Open();
    EXPECT_THAT(Headers(), ElementsAre(L"Name", L"Slot", L"Note"));
    EXPECT_THAT(Rows(), ElementsAre(L"Item10|1|c", L"Item9|2|b", std::wstring(259, L'x') + L"||"));

    LVITEMW first{.mask = LVIF_IMAGE};
    ListView_GetItem(List(), &first);
    EXPECT_GE(first.iImage, 0);
}

TEST_F(TableView, LooksAsBeforeAfterARefill)
{
    Open();
    AskForRefill();
    constexpr DWORD ExtendedStyle = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP;
    EXPECT_EQ(ListView_GetExtendedListViewStyle(List()) & ExtendedStyle, ExtendedStyle);
    EXPECT_TRUE(PaintWatcher(List()).DrawsOffScreen()) << "the list";
    EXPECT_TRUE(PaintWatcher(Header()).DrawsOffScreen()) << "the header";
}

TEST_F(TableView, TakesTheModelsOwnItemsOrderAndLayout)
{
    Table().customItems = {RowId(1), CQZIM(GUID{1}, GUID{1}), RowId(0), RowId(2)};
    Table().compare = [](auto left, auto right) { return left < right ? INT_MIN : left > right; };
    Table().sort = {TableItem::FirstColumnId, false};
    Table().columns[0].visible = false;
    Table().columns[1].visible = false;
    Open();
    EXPECT_THAT(Headers(), ElementsAre(L"Name v", L"Note"));
    EXPECT_THAT(Rows(), ElementsAre(L"item2|a", L"Item9|b", L"Item10|c"));
}

TEST_F(TableView, SortsByTheColumnThatIsClicked)
{
    Open();
    Click(Header(), OnHeader(0));
    EXPECT_THAT(Rows(), ElementsAre(L"item2|3|a", L"Item9|2|b", L"Item10|1|c"));
    EXPECT_THAT(Headers(), ElementsAre(L"Name ^", L"Slot", L"Note"));

    Click(Header(), OnHeader(0));
    EXPECT_THAT(Rows(), ElementsAre(L"Item10|1|c", L"Item9|2|b", L"item2|3|a"));
    EXPECT_THAT(Headers(), ElementsAre(L"Name v", L"Slot", L"Note"));

    Click(Header(), OnHeader(2));
    AskForRefill();
    EXPECT_THAT(Rows(), ElementsAre(L"item2|3|a", L"Item9|2|b", L"Item10|1|c"));
    EXPECT_THAT(Headers(), ElementsAre(L"Name", L"Slot", L"Note ^"));

    Close();
    EXPECT_FALSE(Table().sort) << "a change of order alone is not saved";
}

TEST_F(TableView, HidesShowsAndSizesColumnsFromTheHeadersMenu)
{
    Table().sort = {TableItem::FirstColumnId + 1, true};
    Open();
    EXPECT_THAT(ChooseFromHeaderMenu(0, L"Slot"),
                ElementsAre(L"4 Size Column to Fit", L"5 Size All Columns to Fit", L"1 Name checked disabled",
                            L"2 Slot checked", L"3 Note checked"));
    EXPECT_THAT(Headers(), ElementsAre(L"Name", L"Note"));

    Click(Header(), OnHeader(1));
    EXPECT_THAT(Rows(), ElementsAre(L"item2|a", L"Item9|b", L"Item10|c"));

    ChooseFromHeaderMenu(0, L"Slot");
    EXPECT_THAT(Headers(), ElementsAre(L"Name", L"Slot", L"Note ^"));
    EXPECT_THAT(Rows(), ElementsAre(L"item2|3|a", L"Item9|2|b", L"Item10|1|c"));

    ChooseFromHeaderMenu(2, L"Size Column to Fit");
    m_view->Deactivate();
    EXPECT_EQ(Table().columns[1].width, 60);
    EXPECT_LT(Table().columns[2].width, 60);
    EXPECT_EQ(Table().sort, std::pair(TableItem::FirstColumnId + 2, true));

    m_view->Activate();
    ChooseFromHeaderMenu(0, L"Size All Columns to Fit");
    ChooseFromHeaderMenu(0, L"Note");
    Close();
    EXPECT_LT(Table().columns[1].width, 60);
    EXPECT_FALSE(Table().columns[2].visible);
}

TEST_F(TableView, SavesAWidthThatTheUserDragged)
{
    Open();
    const LONG y = OnHeader(0).y;
    ::SendMessageW(Header(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, y));
    ::SendMessageW(Header(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(149, y));
    ::SendMessageW(Header(), WM_LBUTTONUP, 0, MAKELPARAM(149, y));
    m_view->Deactivate();
    EXPECT_NEAR(Table().columns[0].width, 150, 1);
}

TEST_F(TableView, FollowsARefillWithOneMoreWhenOthersWereAskedForDuringIt)
{
    Table().onCellText = [&](const auto&) {
        if (Table().enumerations == 1)
            AskForRefill();
    };
    Open();
    EXPECT_EQ(Table().enumerations, 2);
    EXPECT_EQ(Rows().size(), 3U);
}

TEST_F(TableView, RefillsAgainAfterARefillThatThrew)
{
    Open();
    Table().rows.resize(1);
    Table().onCellText = [](const auto&) { g_failsNextAllocation = true; };
    AskForRefill();
    ASSERT_EQ(Rows().size(), 3U) << "the refill has not failed";

    Table().onCellText = [](const auto&) {};
    AskForRefill();
    EXPECT_THAT(Rows(), ElementsAre(L"Item10|1|c"));
}

TEST_F(TableView, SurvivesWhatHappensInsideTheModel)
{
    Open();
    Table().compare = [&](auto, auto) {
        m_view->Deactivate();
        return 0;
    };
    Click(Header(), OnHeader(0));

    Table().onCellText = [&](const auto&) { m_view->DestroyWindow(); };
    AskForRefill();
    EXPECT_FALSE(::IsWindow(m_window));
}

TEST_F(TableView, ReportsAModelThatCrashesAndGoesOn)
{
    const TempFolder logs;
    InstallCrashHandlers("", "zxcat", logs.Path().Data());
    int calls = 0;
    Table().onCellText = [&](const auto&) {
        if (++calls == 4)
            ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    };
    Open();
    EXPECT_THAT(Rows(), ElementsAre(L"Item10|1|c", L"|3|a", L"Item9|2|b"));
    EXPECT_THAT(logs.Read(L"summary.log"), HasSubstr("Function=CzxTableView::GetTableViewCellText Plugin="));
}

TEST_F(TableView, StaysEmptyWithoutAModelOrItsColumns)
{
    Table().onColumnInfo = [] { ThrowHResult(E_FAIL); };
    Open();
    EXPECT_THAT(Rows(), IsEmpty());

    Host().Items().Get(RowId(0));
    ViewTest::Open(CreateTableView(*Table().Provider()->FindBoundItem(RowId(0)), L"No model"));
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(TableView, DeletesTheSelectedRowsInTheOrderShown)
{
    Table().sort = {TableItem::FirstColumnId, true};
    Open();
    PressDelete();
    EXPECT_EQ(Table().enumerations, 1);

    SelectRow(0);
    SelectRow(2);
    PressDelete();
    EXPECT_THAT(Calls().Arguments("Host.DeleteItems"),
                ElementsAre(QZIMToString(RowId(1)).Data(), QZIMToString(RowId(0)).Data()));
    EXPECT_THAT(Rows(), ElementsAre(L"Item9|2|b"));
}

TEST_F(TableView, OpensARowOnADoubleClickAndOffersItsMenu)
{
    Table().sort = {TableItem::FirstColumnId, true};
    Open();
    Click(List(), {10, FrameSize.cy - 20}, {WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP});
    EXPECT_THAT(Notifications(), IsEmpty());

    Click(List(), OnRow(0), {WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_THAT(EventsOf(Host().Items().Get(RowId(1))), ElementsAre(ItemEvent::Select));

    const POINT point = OnRow(1);
    Click(List(), point, {WM_RBUTTONDOWN, WM_RBUTTONUP});
    EXPECT_THAT(Calls().Arguments("Host.ShowPopupMenu"),
                ElementsAre(std::to_wstring(point.x) + L' ' + std::to_wstring(point.y)));
    ::SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), -1);
    EXPECT_EQ(Calls().Count("Host.ShowPopupMenu"), 2U);
}

TEST_F(TableView, TouchesNoRowWhileItIsDeactivated)
{
    Open();
    SelectRow(0);
    m_view->Deactivate();
    PressDelete();
    Click(Header(), OnHeader(0));
    Click(List(), OnRow(0), {WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP});
    EXPECT_THAT(Notifications(), IsEmpty());
    EXPECT_EQ(Calls().Count("Host.DeleteItems") + Calls().Count("Host.ShowPopupMenu"), 0U);
    EXPECT_THAT(Rows(), ElementsAre(L"Item10|1|c", L"item2|3|a", L"Item9|2|b"));
}

TEST_F(TableView, DragsARowAsItsItemsData)
{
    struct Target : IDropTarget, CQZComRoot
    {
        static InterfaceMap<Target> GetInterfaceMap() noexcept { return SimpleInterfaceMap<Target, IDropTarget>(); }

        STDMETHODIMP DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) noexcept override
        {
            allowed = *effect;
            FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            STGMEDIUM medium{};
            if (SUCCEEDED(data->GetData(&format, &medium)))
                text = static_cast<const wchar_t*>(::GlobalLock(medium.hGlobal));
            ::ReleaseStgMedium(&medium);
            return S_OK;
        }
        STDMETHODIMP DragOver(DWORD, POINTL, DWORD*) noexcept override { return S_OK; }
        STDMETHODIMP DragLeave() noexcept override { return S_OK; }
        STDMETHODIMP Drop(IDataObject*, DWORD, POINTL, DWORD*) noexcept override { return S_OK; }

        std::wstring text;
        DWORD allowed = 0;
    };

    Open();
    const auto target = CreateComObject<Target>();
    ASSERT_EQ(::RegisterDragDrop(List(), target.Get()), S_OK);

    // No button is really down, so the drop follows at once.
    const POINT start = OnRow(2);
    Post(List(), start, {WM_LBUTTONDOWN});
    Click(List(), {start.x + 40, start.y}, {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONUP});
    ::RevokeDragDrop(List());
    EXPECT_EQ(target->text, L"Item9");
    EXPECT_EQ(target->allowed, DWORD{DROPEFFECT_COPY | DROPEFFECT_MOVE});
}

TEST_F(TableView, LeavesTheHostsImagesAsTheyWere)
{
    Open();
    const HIMAGELIST images = ListView_GetImageList(List(), LVSIL_SMALL);
    const int count = ::ImageList_GetImageCount(images);
    Close();
    EXPECT_GT(count, 0);
    EXPECT_EQ(::ImageList_GetImageCount(images), count);
    EXPECT_EQ(::ImageList_GetBkColor(images), CLR_NONE);
}
