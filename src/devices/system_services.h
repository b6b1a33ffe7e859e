#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/event.h"
#include "sdk/sys_framework.h"

// What the start-up job found out about the local service locator.
enum class SysApiState : UINT32
{
    Unknown = 0,
    LocatorSilent = 1,
    LocatorAnswered = 2,
};

// What devices and categories need of the module's provider. It is also the handler that a device manager registers
// with the framework. Any thread may call it.
class SystemServices : public IzxSysNotificationHandler
{
public:
    // Those of the default provider; null when there is none.
    static CqzComPtr<SystemServices> GetDefault() noexcept;

    // The local system's framework. Null until the start-up job has made it, when that failed, and after Shutdown.
    virtual CqzComPtr<ISysFramework> GetLocalFramework() const noexcept = 0;

    // Set when the start-up job has ended, whatever its outcome.
    virtual const qz::pkw::osdep::Event& FrameworkReadyEvent() const noexcept = 0;

    virtual SysApiState GetSysApiState() const noexcept = 0;

    // A new framework object for a remote system, after loading the library if need be. Null when either fails.
    virtual CqzComPtr<ISysFramework> CreateRemoteFramework() = 0;

    // The user is offered to close the application when the host exits.
    virtual void AddLaunchedProcess(qz::pkw::osdep::UniqueHandle process) = 0;
};
