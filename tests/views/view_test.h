#pragma once

#include "tests/support/host/host_test.h"
#include "tests/views/table_items.h"
#include "winui/window.h"

namespace zx::test
{

// A table item in the host, and a window on the screen in which a test opens a view.
class ViewTest : public HostTest
{
protected:
    static constexpr SIZE FrameSize{500, 300};

    void SetUp() override
    {
        m_startsLocator = false;
        StartModule(TableProvider::Entry);
        ASSERT_TRUE(Host().Items().Get(CQZIM(TableType, TableType)));
    }

    void TearDown() override
    {
        Close();
        HostTest::TearDown();
    }

    static TableItem& Table() { return *TableItem::current; }

    // As the host does it.
    void Open(CqzComPtr<IzxItemView3> view)
    {
        Close();
        m_view = std::move(view);
        ASSERT_EQ(m_view->ZvxCreateWindow(m_frame.Get(), &m_window), S_OK);
        winui::FillParent(m_window);
        ::ShowWindow(m_window, SW_SHOW);
        m_view->Activate();
        WaitUntilIdle();
    }

    void Close()
    {
        if (const auto view = std::exchange(m_view, nullptr))
            view->DestroyWindow();
    }

    standin::OwnedWindow m_frame{winui::CreateControl(
        L"STATIC", {.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY, .size = FrameSize})};
    CqzComPtr<IzxItemView3> m_view;
    HWND m_window = nullptr;
};

} // namespace zx::test
