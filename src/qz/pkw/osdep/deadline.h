#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace qz::pkw::osdep
{

// The end of a time-out that starts now. A negative time-out means no limit.
class Deadline
{
public:
    static constexpr int NoLimit = -1;

    explicit Deadline(int timeoutMs = NoLimit) noexcept : m_start(::GetTickCount()), m_timeout(timeoutMs) {}

    // Milliseconds, 0 when none are left, or NoLimit.
    int Remaining() const noexcept
    {
        return m_timeout < 0 ? NoLimit : static_cast<int>(std::max<std::int64_t>(Left(), 0));
    }

    // The shorter of a time-out and what remains.
    int Clip(int timeoutMs) const noexcept
    {
        if (m_timeout < 0)
            return timeoutMs;
        return timeoutMs < 0 ? Remaining() : std::min(timeoutMs, Remaining());
    }

    // A time-out of 0 has no time left, but has not passed yet: it allows one try that does not wait.
    bool HasTimeLeft() const noexcept { return Remaining() != 0; }
    bool HasPassed() const noexcept { return m_timeout >= 0 && Left() < 0; }

private:
    std::int64_t Left() const noexcept { return std::int64_t{m_timeout} - (::GetTickCount() - m_start); }

    DWORD m_start;
    int m_timeout;
};

} // namespace qz::pkw::osdep
