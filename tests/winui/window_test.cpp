#include "qz/pkw/osdep/hresult.h"
#include "winui/subclass.h"
#include "winui/window.h"

#include <gmock/gmock.h>

using namespace winui;

namespace
{

using Handler = std::function<MessageResult(const Message&)>;

template <class Base>
struct Scripted : Base
{
    MessageResult OnMessage(const Message& message) override { return handler ? handler(message) : std::nullopt; }

    Handler handler;
};

struct TestWindow : Scripted<Window>
{
    void OnFinalMessage() noexcept override { ++finalMessages; }

    int finalMessages = 0;
};

Handler On(UINT id, const std::function<LRESULT()>& action)
{
    return [=](const Message& message) { return message.id == id ? MessageResult(action()) : std::nullopt; };
}

const WindowOptions Hidden{.style = WS_POPUP};

} // namespace

TEST(Windows, HoldTheFinalMessageBackUntilTheHandlerThatDestroyedThemReturns)
{
    TestWindow window;
    window.handler = On(WM_APP, [&] {
        window.Destroy();
        return window.finalMessages + 7;
    });
    EXPECT_EQ(::SendMessageW(window.Create(Hidden), WM_APP, 0, 0), 7);
    EXPECT_EQ(window.finalMessages, 1);
    EXPECT_EQ(window.Handle(), nullptr);
}

TEST(Windows, ReportWhatWentWrongInTheirCreationAndGetNoFinalMessage)
{
    TestWindow window;
    window.handler = On(WM_CREATE, []() -> LRESULT { ThrowHResult(E_ACCESSDENIED); });
    EXPECT_EQ(HostCall([&] { window.Create(Hidden); }), E_ACCESSDENIED);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(window.finalMessages, 0);

    window.handler = nullptr;
    EXPECT_HRESULT_FAILED(HostCall([&] { window.Create({.parent = nullptr, .style = WS_CHILD}); }));
}

TEST(Windows, GoWithTheirObject)
{
    const HWND handle = TestWindow().Create(Hidden);
    EXPECT_FALSE(::IsWindow(handle));
}

TEST(Windows, AreSubclassedUntilEitherSideGoes)
{
    TestWindow window;
    window.handler = On(WM_APP, [] { return 1; });
    const HWND handle = window.Create(Hidden);

    Scripted<Subclass> lasting;
    lasting.Attach(handle);
    {
        Scripted<Subclass> brief;
        brief.Attach(handle);
        brief.handler = On(WM_APP, [] { return 2; });
        EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 2);
        brief.handler = On(WM_APP, []() -> LRESULT { throw std::runtime_error("stays inside"); });
        EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 0);
    }
    EXPECT_EQ(::SendMessageW(handle, WM_APP, 0, 0), 1);

    window.Destroy();
    EXPECT_EQ(lasting.Handle(), nullptr);
}
