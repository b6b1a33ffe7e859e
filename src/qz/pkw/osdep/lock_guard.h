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

} // namespace qz::pkw::osdep
