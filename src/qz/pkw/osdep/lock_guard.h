#pragma once

#include "qz/pkw/noncopyable.h"

namespace qz::pkw::osdep
{

// Holds anything with Lock and Unlock for a scope.
template <class Lockable>
class [[nodiscard]] LockGuard : Noncopyable
{
public:
    explicit LockGuard(Lockable& lock) : m_lock(lock) { m_lock.Lock(); }
    ~LockGuard() { m_lock.Unlock(); }

private:
    Lockable& m_lock;
};

// Lets go of a lock that the thread holds for a scope, and takes it again on the way out. A re-entrant lock that the
// thread has taken more than once stays held.
template <class Lockable>
class [[nodiscard]] UnlockGuard : Noncopyable
{
public:
    explicit UnlockGuard(Lockable& lock) : m_lock(lock) { m_lock.Unlock(); }
    ~UnlockGuard() { m_lock.Lock(); }

private:
    Lockable& m_lock;
};

} // namespace qz::pkw::osdep
