#pragma once

#include "qz/pkw/osdep/lock_guard.h"
#include "qz/pkw/osdep/unique_handle.h"

// A re-entrant lock whose holder may call the host, and so may need the UI thread. Whoever waits for it therefore keeps
// the thread's window messages flowing, all but user input.
class PassLock : qz::pkw::Noncopyable
{
public:
    using Guard = qz::pkw::osdep::LockGuard<PassLock>;

    PassLock();

    // Throws E_ABORT when the module shuts down during the wait.
    void Lock();
    void Unlock() noexcept;

private:
    qz::pkw::osdep::UniqueHandle m_mutex;
};

// Waits for the object, with window messages flowing as for a PassLock. Throws E_ABORT when the module shuts down
// first.
void WaitUnlessShuttingDown(HANDLE object);
