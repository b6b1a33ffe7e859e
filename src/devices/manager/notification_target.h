#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/sys_discovery.h"

// A device manager, as the provider sees it when the framework reports a change. Called on the framework's threads.
class SysNotificationTarget : public IUnknown
{
public:
    virtual bool AreNotificationsRegistered() const noexcept = 0;
    virtual void QueueNotifications(NotificationKind kind, IEnumString* itemNames) = 0;

    // True when a full refresh is called for.
    virtual bool ProcessNotifications(bool force) = 0;

    STDMETHOD(RefreshAll)() noexcept = 0;
};

// Stands for a target in the framework's registration. The framework may still deliver after a registration has ended,
// so the context that it gets is a number that is never used again, not the target's address.
class SysNotificationContext : qz::pkw::Noncopyable
{
public:
    // Holds no reference to the target.
    explicit SysNotificationContext(SysNotificationTarget& target);
    ~SysNotificationContext() { Revoke(); }

    // For ISysDiscovery::RegisterNotifications.
    void* Get() const noexcept { return m_context; }

    // No delivery starts afterwards; one that is under way holds a reference. Call it while the target still has a
    // reference of the host's, which is in UnregisterFromProvider.
    void Revoke() noexcept;

    // Null for a context that is revoked or never was one.
    static CqzComPtr<SysNotificationTarget> Resolve(void* context) noexcept;

private:
    void* m_context;
};
