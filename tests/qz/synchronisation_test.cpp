#include "qz/pkw/osdep/event.h"
#include "qz/pkw/osdep/named_object.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/performance_counter.h"
#include "qz/pkw/osdep/spin_lock.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace
{

using namespace qz::pkw::osdep;
using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr DWORD Patience = 30'000;

// Records the test's messages that reach its window; the last of them sets the event.
class PumpingWait : public testing::Test
{
protected:
    static constexpr UINT Last = WM_APP + 1;
    static constexpr UINT Messages[]{WM_KEYUP, WM_APP, WM_LBUTTONUP, WM_CLOSE, WM_SYSCOMMAND, Last};

    PumpingWait()
    {
        ::SetWindowLongPtrW(m_window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetWindowLongPtrW(m_window.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Receive));
    }

    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (std::ranges::count(Messages, message) == 0)
            return ::DefWindowProcW(window, message, wParam, lParam);

        auto* self = reinterpret_cast<PumpingWait*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        self->m_received.push_back(message);
        if (message == Last)
            self->m_done.Set();
        return 0;
    }

    void PostAll() const
    {
        for (const UINT message : Messages)
            ::PostMessageW(m_window.Get(), message, 0, 0);
    }

    int Wait(DWORD milliseconds, UserInput input) const
    {
        const HANDLE handles[]{m_never.Handle(), m_done.Handle()};
        return WaitForObjectsPumpingMessages(handles, milliseconds, input);
    }

    Event m_never{ResetMode::Manual};
    Event m_done{ResetMode::Auto};
    std::vector<UINT> m_received;
    UniqueResource<HWND, ::DestroyWindow> m_window{
        ::CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

TEST_F(PumpingWait, DispatchesWhatAnotherThreadPosts)
{
    const std::jthread poster([this] { PostAll(); });
    EXPECT_EQ(Wait(Patience, UserInput::Dispatch), 1);
    EXPECT_THAT(m_received, testing::ElementsAreArray(Messages));
}

TEST_F(PumpingWait, LeavesTheQueueAloneWhenSignalledAndDropsInputWhenAsked)
{
    PostAll();
    m_done.Set();
    EXPECT_EQ(Wait(Patience, UserInput::Drop), 1);
    EXPECT_TRUE(m_received.empty());

    EXPECT_EQ(Wait(Patience, UserInput::Drop), 1);
    EXPECT_THAT(m_received, ElementsAre(WM_APP, Last));
}

TEST_F(PumpingWait, TimesOutAndKeepsARequestToQuitUnlessInputIsDropped)
{
    for (const UserInput input : {UserInput::Dispatch, UserInput::Drop})
    {
        ::PostQuitMessage(3);
        EXPECT_EQ(Wait(20, input), WaitTimedOut);

        MSG message{};
        const bool kept = ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && message.wParam == 3;
        EXPECT_EQ(kept, input == UserInput::Dispatch);
    }
}

TEST(Synchronisation, EventsOfOneNameAreOneGlobalObject)
{
    NamedEvent first(L"zxcat-test-event", ResetMode::Manual);
    const NamedEvent second(L"zxcat-test-event", ResetMode::Manual, true);
    EXPECT_FALSE(second.IsSet());
    first.Set();
    EXPECT_TRUE(second.Wait(0));
    EXPECT_TRUE(second.Wait(0));

    EXPECT_TRUE(UniqueHandle(::OpenEventW(SYNCHRONIZE, FALSE, L"Global\\zxcat-test-event")));
    EXPECT_THROW(Mutex(L"zxcat-test-event"), WinError);
}

TEST(Synchronisation, EveryoneMayUseANamedObjectButNotTakeItOver)
{
    const NamedEvent event(L"zxcat-test-security", ResetMode::Auto);
    std::vector<BYTE> descriptor(4096);
    DWORD size = 0;
    ASSERT_TRUE(::GetKernelObjectSecurity(event.Handle(), DACL_SECURITY_INFORMATION, descriptor.data(),
                                          descriptor.size(), &size));

    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* list = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) && list);

    ACCESS_MASK granted = 0;
    void* entry = nullptr;
    for (DWORD i = 0; ::GetAce(list, i, &entry); ++i)
    {
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if (::IsWellKnownSid(&allowed->SidStart, WinWorldSid))
            granted |= allowed->Mask;
    }
    constexpr ACCESS_MASK Needed = SYNCHRONIZE | EVENT_MODIFY_STATE;
    EXPECT_EQ(granted & (Needed | WRITE_DAC | WRITE_OWNER | GENERIC_ALL), Needed);

    ASSERT_TRUE(::GetSecurityDescriptorSacl(GetNamedObjectSecurity(), &present, &list, &defaulted) && list);
    ASSERT_TRUE(::GetAce(list, 0, &entry));
    EXPECT_TRUE(::IsWellKnownSid(&static_cast<SYSTEM_MANDATORY_LABEL_ACE*>(entry)->SidStart, WinLowLabelSid));
}

TEST(Synchronisation, LocksKeepThreadsApart)
{
    constexpr int Rounds = 100;
    SpinLock spinLock;
    int underSpinLock = 0;
    int underMutex = 0;
    const auto incrementSlowly = [](int& count) {
        const int seen = count;
        std::this_thread::yield();
        count = seen + 1;
    };
    const auto work = [&] {
        Mutex mutex(L"zxcat-test-mutex");
        for (int round = 0; round < Rounds; ++round)
        {
            {
                const SpinLockGuard guard(spinLock);
                incrementSlowly(underSpinLock);
            }
            const MutexGuard guard(mutex);
            incrementSlowly(underMutex);
        }
    };
    {
        const std::jthread other(work);
        work();
    }
    EXPECT_EQ(underSpinLock, 2 * Rounds);
    EXPECT_EQ(underMutex, 2 * Rounds);
}

TEST(Synchronisation, TheClockReadsTheSameMomentInEveryUnit)
{
    const CallQPC clock;
    const std::uint64_t before = clock.Read(1ms);
    const std::uint64_t between = clock.Read(1ns) / 1'000'000;
    EXPECT_LE(before, between);
    EXPECT_LE(between, clock.Read(1ms));
}

} // namespace
