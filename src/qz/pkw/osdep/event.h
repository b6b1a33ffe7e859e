#pragma once

#include "qz/pkw/osdep/unique_handle.h"

#include <optional>
#include <span>

namespace qz::pkw::osdep
{

enum class ResetMode
{
    Auto,
    Manual
};

// What a wait that pumps messages does with keyboard, mouse, close and quit messages.
enum class UserInput
{
    Dispatch,
    Drop
};

// Creating and waiting throw WinError when the system call fails.
class Event
{
public:
    explicit Event(ResetMode mode, bool initiallySet = false, UserInput input = UserInput::Dispatch);

    void Set() noexcept;
    void Reset() noexcept;

    bool IsSet() const;
    bool Wait(DWORD milliseconds) const; // false on time-out
    void WaitInfinite() const;
    void WaitPumpingMessages(bool pump = true) const;

    HANDLE Handle() const noexcept { return m_handle.Get(); }

protected:
    // Takes the result of a call that creates an event.
    Event(HANDLE created, UserInput input);

private:
    UniqueHandle m_handle;
    UserInput m_input;
};

inline constexpr int WaitTimedOut = -1;

// Waits for any one handle while the thread's window messages flow.
// Answers what WaitForMultipleObjects would, or WaitTimedOut (also for a failed wait).
int WaitForObjectsPumpingMessages(std::span<const HANDLE> handles, std::optional<DWORD> milliseconds,
                                  UserInput input) noexcept;

} // namespace qz::pkw::osdep
