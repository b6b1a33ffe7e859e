#include "qz/pkw/osdep/event.h"

#include "qz/pkw/osdep/os_exception.h"

#include <algorithm>
#include <utility>

namespace qz::pkw::osdep
{
namespace
{

// First and last message of each range.
constexpr std::pair<UINT, UINT> UserInputMessages[]{
    {WM_CLOSE, WM_CLOSE},
    {WM_QUIT, WM_QUIT},
    {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK},
    {WM_KEYDOWN, WM_UNICHAR},
    {WM_SYSCOMMAND, WM_SYSCOMMAND},
    {WM_MOUSEMOVE, WM_MOUSEHWHEEL},
};

bool IsUserInput(UINT message) noexcept
{
    return std::ranges::any_of(
        UserInputMessages, [message](const auto& range) { return message >= range.first && message <= range.second; });
}

// False when the queue is empty.
bool HandleOneMessage(UserInput input, std::optional<int>& quitCode) noexcept
{
    MSG message{};
    if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (input == UserInput::Drop && IsUserInput(message.message))
        return true;

    if (message.message == WM_QUIT)
        quitCode = static_cast<int>(message.wParam);
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    return true;
}

DWORD PumpUntilSignalled(std::span<const HANDLE> handles, DWORD milliseconds, UserInput input,
                         std::optional<int>& quitCode) noexcept
{
    const DWORD count = handles.size();
    const DWORD start = ::GetTickCount();
    const auto poll = [&] { return ::WaitForMultipleObjects(count, handles.data(), FALSE, 0); };

    // The unsigned difference stays right when the tick count wraps.
    const auto elapsed = [&] { return milliseconds == INFINITE ? 0 : ::GetTickCount() - start; };

    DWORD result = poll();
    while (result == WAIT_TIMEOUT)
    {
        if (HandleOneMessage(input, quitCode))
        {
            result = poll();
            if (elapsed() > milliseconds)
                break;
            continue;
        }

        const DWORD remaining = milliseconds - std::min(elapsed(), milliseconds);
        result = ::MsgWaitForMultipleObjects(count, handles.data(), FALSE, remaining, QS_ALLINPUT);
        if (result != WAIT_OBJECT_0 + count)
            break;
        result = poll();
    }
    return result;
}

} // namespace

Event::Event(ResetMode mode, bool initiallySet, UserInput input)
    : Event(::CreateEventW(nullptr, mode == ResetMode::Manual, initiallySet, nullptr), input)
{
}

Event::Event(HANDLE created, UserInput input) : m_handle(created), m_input(input)
{
    if (!m_handle)
        Throw(WinError());
}

void Event::Set() noexcept
{
    ::SetEvent(Handle());
}

void Event::Reset() noexcept
{
    ::ResetEvent(Handle());
}

bool Event::IsSet() const
{
    return Wait(0);
}

bool Event::Wait(DWORD milliseconds) const
{
    const DWORD result = ::WaitForSingleObject(Handle(), milliseconds);
    if (result == WAIT_FAILED)
        Throw(WinError());
    return result != WAIT_TIMEOUT;
}

void Event::WaitInfinite() const
{
    Wait(INFINITE);
}

void Event::WaitPumpingMessages(bool pump) const
{
    const HANDLE handles[]{Handle()};
    if (pump)
        WaitForObjectsPumpingMessages(handles, std::nullopt, m_input);
    else
        WaitInfinite();
}

int WaitForObjectsPumpingMessages(std::span<const HANDLE> handles, std::optional<DWORD> milliseconds,
                                  UserInput input) noexcept
{
    std::optional<int> quitCode;
    const DWORD result = PumpUntilSignalled(handles, milliseconds.value_or(INFINITE), input, quitCode);

    // A request to quit has no window to be dispatched to; it is meant for the thread's main loop.
    if (quitCode)
        ::PostQuitMessage(*quitCode);
    return result == WAIT_TIMEOUT || result == WAIT_FAILED ? WaitTimedOut : static_cast<int>(result);
}

} // namespace qz::pkw::osdep
