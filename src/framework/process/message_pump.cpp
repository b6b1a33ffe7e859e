#include "framework/process/message_pump.h"

#include "qz/pkw/scope_exit.h"

#include <optional>

int WaitWithMessagePump(std::span<const HANDLE> handles, DWORD milliseconds, DWORD wakeMask) noexcept
{
    // A request to quit is meant for the thread's own message loop, which gets it back afterwards.
    std::optional<int> exitCode;
    const qz::pkw::ScopeExit repostQuit([&] {
        if (exitCode)
            ::PostQuitMessage(*exitCode);
    });

    const DWORD count = handles.size();
    for (;;)
    {
        const DWORD woken = ::MsgWaitForMultipleObjects(count, handles.data(), FALSE, milliseconds, wakeMask);
        if (woken == WAIT_TIMEOUT)
            return qz::pkw::osdep::WaitTimedOut;
        if (woken != WAIT_OBJECT_0 + count)
            return static_cast<int>(woken);

        for (;;)
        {
            const DWORD signalled = ::WaitForMultipleObjects(count, handles.data(), FALSE, 0);
            if (signalled != WAIT_TIMEOUT)
                return static_cast<int>(signalled);

            MSG message;
            if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                break;
            if (message.message == WM_QUIT)
                exitCode = static_cast<int>(message.wParam);
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}
