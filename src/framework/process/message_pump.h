#pragma once

#include "qz/pkw/osdep/event.h"

#include <windows.h>

#include <span>

inline constexpr DWORD DefaultWakeMask = QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE;

// Waits for any one handle while the thread dispatches its messages. The time-out starts anew after each message.
// Answers what WaitForMultipleObjects would, but osdep::WaitTimedOut (-1) on time-out.
int WaitWithMessagePump(std::span<const HANDLE> handles, DWORD milliseconds, DWORD wakeMask = DefaultWakeMask) noexcept;
