#pragma once

#include "qz/pkw/osdep/critical_section.h"

namespace Hallmere
{

class CqzSyncObject
{
public:
    virtual ~CqzSyncObject() = default;
    virtual bool SetOption(bool option) noexcept { return m_option = option; }
    virtual bool Lock(DWORD milliseconds = INFINITE) noexcept = 0;
    virtual void Unlock() noexcept = 0;

private:
    bool m_option = false;
};

// The re-entrant lock of the module's shared state. It waits without a limit, whatever time-out it is given.
class CqzCS final : public CqzSyncObject
{
public:
    bool Lock(DWORD = INFINITE) noexcept override
    {
        m_section.Lock();
        return true;
    }

    void Unlock() noexcept override { m_section.Unlock(); }

private:
    qz::pkw::osdep::CriticalSection m_section;
};

using CqzLock = qz::pkw::osdep::LockGuard<CqzCS>;
using CqzUnlock = qz::pkw::osdep::UnlockGuard<CqzCS>;

} // namespace Hallmere
