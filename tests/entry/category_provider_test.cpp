/*
 * Checks what the provider does for the module as a whole: bringing the framework up, passing
 * system notifications on to device managers, shutting those managers down and asking about
 * launched applications at exit. The tests start the linked entry point, drive it through the host
 * and then look directly into SystemServices and CzxProvider. A fake manager records the calls
 * that reach it in a string, so both their number and their order can be compared. Module state
 * lives in the test process here and has to be put back between runs.
 */
#include "devices/manager/device_manager_interface.h"
#include "devices/manager/notification_target.h"
#include "devices/system_services.h"
#include "framework/item/item_ui.h"
#include "framework/module/module_state.h"
#include "tests/support/host/host_test.h"

#include <future>

// These need what the provider offers inside the module, so it is linked into the test.

using namespace zx::test;
using qz::pkw::osdep::UniqueHandle;
using testing::ElementsAre;

namespace
{

// A bound item that is a device manager as far as the provider can tell.
class Manager : public CzxItemUI, public IzxcDeviceManager, public SysNotificationTarget
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    static InterfaceMap<Manager> GetInterfaceMap() noexcept { return SimpleInterfaceMap<Manager, IzxcDeviceManager>(); }

    STDMETHODIMP Shutdown() noexcept override { return HostCall(onShutdown); }
    bool AreNotificationsRegistered() const noexcept override { return registered; }
    void QueueNotifications(NotificationKind, IEnumString*) override { calls += "queue "; }

    bool ProcessNotifications(bool) override
    {
        calls += "process ";
        // The answer decides whether the provider goes on to call RefreshAll.
        return wantsRefresh;
    }

    STDMETHODIMP RefreshAll() noexcept override
    {
        calls += "refresh ";
        return S_OK;
    }

    // From here on the interface is only filled in; the tests need no result from these methods.
    STDMETHODIMP GetSysApiFramework(ISysFramework**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP AcquireDevice(REFGUID, IUnknown**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseDevice(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP RemoveDevice(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumChildren(REFGUID, IEnumQZIM**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetParent(REFGUID, QZIM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP HasChildren(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP RefreshDevice(REFGUID) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetPropertyTexts(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP RekeyUixmlItem(const wchar_t*, const wchar_t*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP UpdateItemBindings(REFGUID, BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP UpdateItemBindings(IUnknown*, BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetItemDefinition(REFGUID, ItemDefinitionPtr*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP RenameItem(REFGUID, BSTR, BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP_(bool) IsRefreshIdle() noexcept override { return true; }

    // Its Get() gives the opaque pointer that comes back with a notification and leads to this
    // object. It is a member, so it ends with the manager.
    SysNotificationContext context{*this};
    std::function<void()> onShutdown;
    bool registered = true;
    bool wantsRefresh = false;
    // Each recorded call ends with a space, which the expected text has to include.
    std::string calls;
};

class CategoryProvider : public HostTest
{
protected:
    void TearDown() override
    {
        HostTest::TearDown();
        // Comes after the base has ended the run. The module is not unloaded between tests, so an
        // event left set would make the next start look like a shutdown.
        GetShutdownEvent().Reset();
    }

    static CqzComPtr<SystemServices> Services() { return SystemServices::GetDefault(); }

    // This process stands for the application.
    static HANDLE Launch()
    {
        // Waiting on the process needs SYNCHRONIZE; reading its id back with GetProcessId needs
        // the query right.
        const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, ::GetCurrentProcessId());
        Services()->AddLaunchedProcess(UniqueHandle(process));
        // The services own the handle now. The caller gets its bare value to look at and must not
        // close it.
        return process;
    }
};

using Window = qz::pkw::osdep::UniqueResource<HWND, ::DestroyWindow>;

} // namespace

TEST_F(CategoryProvider, SignalsTheEndOfItsStartWhateverBecameOfIt)
{
    // The second value tells whether a local framework is expected. Either failure leaves none,
    // yet the ready event must still be set, or a thread waiting for it would hang.
    const std::pair<const char*, bool> cases[] = {
        {"nothing", true}, {"Host.QueueJob", false}, {"Framework.Instantiate", false}};
    for (const auto& [failingCall, hasFramework] : cases)
    {
        SCOPED_TRACE(failingCall);
        Install();
        // Set before the start, because the start itself makes the calls that are to fail.
        Calls().Fail(failingCall);
        StartModule(zxGetProvider);
        WaitUntilIdle();
        EXPECT_TRUE(Services()->FrameworkReadyEvent().IsSet());
        EXPECT_EQ(static_cast<bool>(Services()->GetLocalFramework()), hasFramework);
        EXPECT_EQ(GetUixmlLocale().View(), L"en");
        // Ends this run so that the next case can install afresh. The test framework calls it once
        // more after the last case, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(CategoryProvider, SetsTheFrameworksLibraryUpOnceForAllSystems)
{
    StartModule(zxGetProvider);
    WaitUntilIdle();
    EXPECT_EQ(Services()->GetSysApiState(), SysApiState::LocatorAnswered);
    EXPECT_TRUE(Services()->CreateRemoteFramework());
    // The local framework is instantiated with a first argument of 1, the remote one with 0.
    // Diagnostics are set up once for the two.
    EXPECT_THAT(Calls().Arguments("Framework.Instantiate"), ElementsAre(L"1 1", L"0 1"));
    EXPECT_EQ(Calls().Count("Framework.InitDiagnostics"), 1U);
}

TEST_F(CategoryProvider, PassesNotificationsOnlyToALivingRegisteredManagerBeforeTheExit)
{
    StartModule(zxGetProvider);
    const auto notify = [](void* context) {
        return Services()->OnSysNotification(context, NotificationKind::Added, nullptr);
    };

    // The temporary manager is released at the end of this statement, so the pointer belongs to an
    // object that no longer exists. The provider has to recognise that without following it.
    void* const gone = CreateComObject<Manager>()->context.Get();
    const auto manager = CreateComObject<Manager>();
    EXPECT_EQ(notify(gone), S_OK);
    notify(manager->context.Get());
    manager->wantsRefresh = true;
    notify(manager->context.Get());
    manager->registered = false;
    EXPECT_EQ(notify(manager->context.Get()), S_OK);

    manager->registered = true;
    Host().PrepareExit();
    // The manager is registered again, so it is the exit that turns this notification away, and
    // with an error instead of S_OK.
    EXPECT_EQ(notify(manager->context.Get()), E_FAIL);
    // The first notification gives "queue process ", the second adds "queue process refresh ". The
    // dead manager, the unregistered one and the call after the exit add nothing.
    EXPECT_EQ(manager->calls, "queue process queue process refresh ");
}

TEST_F(CategoryProvider, ShutsManagersDownWhileOtherThreadsCanStillLookItemsUp)
{
    StartModule(zxGetProvider);
    const auto provider = CzxProvider::GetDefault();
    const auto manager = CreateComObject<Manager>();
    // Makes the manager known to the provider, which is how PrepareExit finds it to shut it down.
    manager->RegisterWithProvider(*provider, ItemRole::Primary);

    // Kept outside the callback because the destructor of a future from std::async waits for its
    // thread. As a local there, a blocked look-up would hang the test instead of failing it.
    std::future<void> lookUp;
    bool lookUpEnded = false;
    manager->onShutdown = [&] {
        EXPECT_TRUE(IsShuttingDown());
        lookUp = std::async(std::launch::async, [&] { provider->FindBoundItem(CQZIM()); });
        // If the provider held its lock while calling Shutdown, the look-up could not end and this
        // wait would time out.
        lookUpEnded = lookUp.wait_for(Patience) == std::future_status::ready;
    };
    Host().PrepareExit();
    EXPECT_TRUE(lookUpEnded);
}

TEST_F(CategoryProvider, OffersToCloseLaunchedApplicationsThatShowATitledWindow)
{
    StartModule(zxGetProvider);
    // Created without WS_VISIBLE, so the first question meets a hidden window.
    const Window window(
        ::CreateWindowW(L"static", L"Panel", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr));
    const HANDLE process = Launch();
    EXPECT_TRUE(Host().ConfirmExit(false)) << "hidden";
    ::ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Host().ConfirmExit(true));
    ::SetWindowTextW(window.Get(), L"");
    EXPECT_TRUE(Host().ConfirmExit(false)) << "untitled";
    // None of the three exits so far asked anything: hidden window, argument true, untitled
    // window.
    EXPECT_THAT(PromptTexts(), testing::IsEmpty());

    ::SetWindowTextW(window.Get(), L"Panel 100%s");
    // Cancel stops the exit, No exits and leaves the window alone, Yes exits and asks it to close.
    // The "%s" in the title must reach the prompt as plain text, not as a format.
    const std::tuple<const wchar_t*, bool, bool> cases[] = {
        {L"Cancel", false, false}, {L"No", true, false}, {L"Yes", true, true}};
    for (const auto& [answer, exits, closes] : cases)
    {
        Answer(answer);
        EXPECT_EQ(Host().ConfirmExit(false), exits);
        MSG message;
        // Takes the posted WM_CLOSE out of the queue, so the window is not destroyed and the
        // message cannot count for a later answer.
        EXPECT_EQ(::PeekMessageW(&message, window.Get(), WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE, closes);
    }
    EXPECT_EQ(
        PromptTexts().at(0),
        L"ZVX has launched one or more applications:\n\n   Panel 100%s\n\nDo you want to close them when ZVX exits?");

    Exit();
    // Once the handle is closed, its value no longer leads to this process, even if it has been
    // given to another object.
    EXPECT_NE(::GetProcessId(process), ::GetCurrentProcessId()) << "the handle is still open";
}
