#pragma once

#include "qz/pkw/noncopyable.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace qz::pkw::osdep
{

// Not re-entrant. A static one needs no construction, so it can be used at any time.
class SpinLock
{
public:
    void Acquire(DWORD longestSleepMilliseconds) noexcept
    {
        for (DWORD pause = 0; m_held.exchange(true); pause = std::min(pause + 1, longestSleepMilliseconds))
            ::Sleep(pause);
    }

    void Release() noexcept { m_held = false; }

private:
    std::atomic<bool> m_held = false;
};

class [[nodiscard]] SpinLockGuard : Noncopyable
{
public:
    explicit SpinLockGuard(SpinLock& lock) noexcept : m_lock(lock) { m_lock.Acquire(LongestSleepMilliseconds); }
    ~SpinLockGuard() { m_lock.Release(); }

private:
    static constexpr DWORD LongestSleepMilliseconds = 100;

    SpinLock& m_lock;
};

} // namespace qz::pkw::osdep
