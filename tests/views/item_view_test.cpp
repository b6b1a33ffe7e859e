#include "framework/views/item_view.h"
#include "framework/views/view_factory.h"
#include "standins/host/core/text.h"
#include "standins/machine/temp_folder.h"
#include "tests/views/view_test.h"
#include "winui/html/browser_viewer.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID DisplayCommand = "{5B1D0E60-7C43-4A0F-9E21-6F3A8D52C103}"_guid;

// Fails in all that it can, and leaves a note of its fills.
struct TestDisplay : CzxDisplay
{
    static inline int alive = 0;
    static inline HRESULT creationResult = S_OK;
    static inline Lines events;

    explicit TestDisplay(CzxItemUI*) { ++alive; }
    ~TestDisplay() override { --alive; }

    HRESULT ZvxCreateWindow(HWND parent) override
    {
        CreateDisplayWindow(parent);
        return creationResult;
    }
    HRESULT Activate() override { return E_ABORT; }
    HRESULT Deactivating() override { ThrowHResult(E_ACCESSDENIED); }
    winui::MessageResult OnMessage(const winui::Message&) override { return std::nullopt; }
    HRESULT OnExecute(const GUID& command, INT32) override { return command == DisplayCommand ? S_OK : E_FAIL; }

    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink&, UINT32&) override
    {
        events.push_back(L"fill " + std::to_wstring(flags));
        return S_OK;
    }
};

struct ToolbarSink : IzxHostItemSink, IzxToolbarPlacement, CQZComRoot
{
    static InterfaceMap<ToolbarSink> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ToolbarSink, IzxHostItemSink, IzxToolbarPlacement>();
    }

    STDMETHODIMP ItemRemoved(const QZIM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP AddMenuItem(const MenuItemRecord*) noexcept override { return S_OK; }
    STDMETHODIMP SetPlacement(const CommandId* placement, CommandId* previous) noexcept override
    {
        TestDisplay::events.push_back(L"place " + std::to_wstring(placement->number));
        if (previous)
            *previous = {DisplayCommand, 7};
        return S_OK;
    }
};

struct HelpItem : CzxItemUI, IzxHelloViewItem2
{
    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<HelpItem> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<HelpItem, IzxHelloViewItem, IzxHelloViewItem2>();
    }

    STDMETHODIMP GetPageResourceId(UINT32*) noexcept override { return E_UNEXPECTED; }
    STDMETHODIMP GetPageUrl(BSTR* url) noexcept override
    {
        *url = BstrHolder(address).Detach();
        return S_OK;
    }

    WideString address;
};

class ItemViews : public ViewTest
{
protected:
    CqzComPtr<CzxpItemView> CreateTestView(HRESULT creationResult = S_OK)
    {
        TestDisplay::creationResult = creationResult;
        TestDisplay::events.clear();
        auto view = CzxpItemViewT<TestDisplay>::CreateInstance();
        view->InitViewEntry(&Table(), {});
        m_view = view;
        return view;
    }
};

// Wine's GetGuiResources counts nothing, so the handle table is read through the objects' types.
std::size_t CountGdiObjects()
{
    constexpr UINT_PTR Handles = 0x10000;
    std::size_t count = 0;
    for (UINT_PTR index = 1; index < Handles; ++index)
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count + ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
}

} // namespace

TEST_F(ItemViews, DescribeThemselves)
{
    const auto view = CreateTableView(Table(), Table(), -50);
    ViewId id{};
    BstrHolder caption;
    HICON icon = nullptr;
    UINT32 flags = 0;
    INT32 placement = 0;
    view->GetViewId(&id);
    view->GetCaption(caption.Put());
    view->GetIcon(&icon);
    view->GetFlags(&flags);
    view->GetExtraValue(&placement);

    EXPECT_TRUE(id.guid == ViewGuid::Table && id.number == 0);
    EXPECT_STREQ(caption.Get(), LoadText(SharedString::TableView).Data());
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(flags, 2U);
    EXPECT_EQ(placement, -50);
    EXPECT_EQ(view->GetExtraValue(nullptr), E_POINTER);
}

TEST_F(ItemViews, PassCallsAndCommandsToTheirDisplayOnceThereIsOne)
{
    const auto view = CreateTestView();
    EXPECT_EQ(view->Deactivating(), S_OK);
    EXPECT_EQ(view->NotifyClose(), E_NOTIMPL);
    EXPECT_EQ(view->Execute(DisplayCommand, 0), S_FALSE);

    Open(view);
    EXPECT_EQ(view->Activate(), S_OK);
    EXPECT_EQ(view->Deactivating(), E_ACCESSDENIED);
    EXPECT_EQ(view->Execute(DisplayCommand, 0), S_OK);
    EXPECT_EQ(view->Execute(GUID_NULL, 0), S_FALSE);
}

TEST_F(ItemViews, CreateTheirWindowForAFillAndMoveItWhenTheHostAsks)
{
    const auto view = CreateTestView();
    EXPECT_EQ(Query<IzxToolbar>(view)->Fill(1, CreateComObject<ToolbarSink>().Get()), S_OK);
    EXPECT_THAT(TestDisplay::events, ElementsAre(L"place 0", L"fill 9", L"place 7"));

    const HWND created = ::GetWindow(Front().ViewParent(), GW_CHILD);
    EXPECT_EQ(view->ZvxCreateWindow(m_frame.Get(), &m_window), S_OK);
    EXPECT_EQ(m_window, created);
    EXPECT_EQ(::GetParent(m_window), m_frame.Get());
}

TEST_F(ItemViews, LoseTheirDisplayWithItsWindowHoweverThatEnds)
{
    const auto view = CreateTestView(E_ABORT);
    EXPECT_EQ(view->ZvxCreateWindow(m_frame.Get(), &m_window), E_ABORT);
    EXPECT_EQ(m_window, nullptr);
    EXPECT_HRESULT_FAILED(CreateTableView(Table(), L"")->ZvxCreateWindow(nullptr, &m_window));
    EXPECT_EQ(TestDisplay::alive, 0);

    TestDisplay::creationResult = S_OK;
    Open(view);
    view->DestroyWindow();
    EXPECT_EQ(TestDisplay::alive, 0);

    Open(view);
    EXPECT_EQ(TestDisplay::alive, 1);
    m_frame.Reset();
    EXPECT_EQ(TestDisplay::alive, 0);
    EXPECT_EQ(view->Deactivating(), S_OK);
}

TEST_F(ItemViews, ShowTheHelpPageAtTheItemsAddress)
{
    EXPECT_EQ(CreateHelpView(Table())->ZvxCreateWindow(m_frame.Get(), &m_window), E_NOINTERFACE);
    EXPECT_EQ(::GetWindow(m_frame.Get(), GW_CHILD), nullptr);
    if (winui::HasHtmlEngine())
        GTEST_SKIP() << "a browser's page cannot be read as a window's text";

    const TempFolder folder;
    const auto item = CreateComObject<HelpItem>();
    item->address = folder.Write(L"page.html", "<h1>Hello</h1>");
    Open(CreateHelpView(*item));

    const HWND page = ::GetWindow(::GetWindow(m_window, GW_CHILD), GW_CHILD);
    EXPECT_THAT(standin::WindowText(page), testing::StartsWith(L"Hello"));
    EXPECT_EQ(winui::GetChildRect(page).right, FrameSize.cx);
    ::SetFocus(m_window);
    EXPECT_EQ(::GetFocus(), page);
    Close();
}

TEST_F(ItemViews, LeaveNoWindowOrGdiObjectBehind)
{
    Table().columns = {{L"Name"}};
    Table().rows = {{{L"a"}}};
    const auto helpItem = CreateComObject<HelpItem>();
    const auto openAndClose = [&](int times) {
        for (; times > 0; --times)
        {
            Open(CreateTableView(Table(), L""));
            Open(CreateHelpView(*helpItem));
        }
        Close();
        return CountGdiObjects();
    };

    // The first rounds fill the system's caches of fonts and device contexts.
    const std::size_t settled = openAndClose(5);
    EXPECT_GT(settled, 0U);
    EXPECT_LE(openAndClose(10), settled);
    EXPECT_EQ(::GetWindow(m_frame.Get(), GW_CHILD), nullptr);
}
