#pragma once

#include "qz/pkw/osdep/lock_guard.h"

#include <windows.h>

namespace qz::pkw::osdep
{

// Re-entrant.
class CriticalSection : Noncopyable
{
public:
    CriticalSection() noexcept { ::InitializeCriticalSection(&m_section); }
    ~CriticalSection() { ::DeleteCriticalSection(&m_section); }

    void Lock() noexcept { ::EnterCriticalSection(&m_section); }
    void Unlock() noexcept { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

using CriticalSectionGuard = LockGuard<CriticalSection>;

} // namespace qz::pkw::osdep
