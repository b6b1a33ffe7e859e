#pragma once

#include "qz/pkw/osdep/event.h"
#include "qz/pkw/osdep/lock_guard.h"
#include "qz/pkw/string.h"

// Kernel objects that the processes of all users and integrity levels share. Failures throw WinError.
namespace qz::pkw::osdep
{

WideString GetGlobalObjectName(const WideString& name);

// The security of named objects and shared folders: everyone may read, write and wait, and add to and delete from a
// folder, but only administrators and the system may change permissions or the owner. It carries the low-integrity
// label. Both live as long as the module, and must not be changed.
PSECURITY_DESCRIPTOR GetNamedObjectSecurity();
SECURITY_ATTRIBUTES* GetNamedObjectSecurityAttributes();

// Creates the event of that name, or opens it.
class NamedEvent : public Event
{
public:
    NamedEvent(const WideString& name, ResetMode mode, bool initiallySet = false);
};

// Creates the mutex of that name, or opens it. A mutex that its owner abandoned is simply taken.
class Mutex
{
public:
    explicit Mutex(const WideString& name);

    void Lock();
    void Unlock() noexcept;

private:
    UniqueHandle m_handle;
};

using MutexGuard = LockGuard<Mutex>;

} // namespace qz::pkw::osdep
