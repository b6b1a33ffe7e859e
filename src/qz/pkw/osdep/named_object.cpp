#include "qz/pkw/osdep/named_object.h"

#include "qz/pkw/osdep/os_exception.h"

#include <sddl.h>

namespace qz::pkw::osdep
{
namespace
{

// Everyone gets SYNCHRONIZE, READ_CONTROL and the rights specific to a file, which cover those of events and mutexes.
// That leaves out WRITE_DAC, WRITE_OWNER and DELETE, which the system and administrators have.
constexpr const char* AccessList = "D:(A;OICI;0x1201FF;;;WD)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
constexpr const char* LowIntegrityLabel = "S:(ML;;NW;;;LW)";

// Opening an object that another user created fails when more than the access list grants is asked for.
constexpr DWORD EventAccess = SYNCHRONIZE | READ_CONTROL | EVENT_MODIFY_STATE;
constexpr DWORD MutexAccess = SYNCHRONIZE | READ_CONTROL | MUTEX_MODIFY_STATE;

UniqueLocal<void> BuildNamedObjectSecurity()
{
    UniqueLocal<void> descriptor;
    const auto convert = [&](const NarrowString& text) {
        return ::ConvertStringSecurityDescriptorToSecurityDescriptorA(text.Data(), SDDL_REVISION_1, descriptor.Put(),
                                                                      nullptr);
    };

    // A system without integrity levels does not know the label.
    if (!convert(NarrowString(AccessList) + LowIntegrityLabel) && !convert(AccessList))
        Throw(WinError());
    return descriptor;
}

DWORD EventFlags(ResetMode mode, bool initiallySet) noexcept
{
    return (mode == ResetMode::Manual ? CREATE_EVENT_MANUAL_RESET : 0) | (initiallySet ? CREATE_EVENT_INITIAL_SET : 0);
}

} // namespace

WideString GetGlobalObjectName(const WideString& name)
{
    return L"Global\\" + name;
}

PSECURITY_DESCRIPTOR GetNamedObjectSecurity()
{
    static const UniqueLocal<void> descriptor = BuildNamedObjectSecurity();
    return descriptor.Get();
}

SECURITY_ATTRIBUTES* GetNamedObjectSecurityAttributes()
{
    static SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), GetNamedObjectSecurity(), FALSE};
    return &attributes;
}

NamedEvent::NamedEvent(const WideString& name, ResetMode mode, bool initiallySet)
    : Event(::CreateEventExW(GetNamedObjectSecurityAttributes(), GetGlobalObjectName(name).Data(),
                             EventFlags(mode, initiallySet), EventAccess),
            UserInput::Dispatch)
{
}

Mutex::Mutex(const WideString& name)
{
    const WideString globalName = GetGlobalObjectName(name);
    m_handle.Reset(::CreateMutexExW(GetNamedObjectSecurityAttributes(), globalName.Data(), 0, MutexAccess));
    if (!m_handle)
        Throw(WinError());
}

void Mutex::Lock()
{
    if (::WaitForSingleObject(m_handle.Get(), INFINITE) == WAIT_FAILED)
        Throw(WinError());
}

void Mutex::Unlock() noexcept
{
    ::ReleaseMutex(m_handle.Get());
}

} // namespace qz::pkw::osdep
