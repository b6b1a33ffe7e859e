#pragma once

#include "devices/manager/notification_target.h"
#include "qz/pkw/osdep/sync_object.h"
#include "qz/pkw/string.h"
#include "sdk/sys_framework.h"

#include <atomic>
#include <optional>

// How often a connection that fails is tried again.
enum class ConnectRetry
{
    Once,
    Patiently, // for a system that has only just come up
};

// A device manager's way to its target system: the name, the framework, the system's experts and the registration for
// change notifications. Any thread may call it. Nothing but the framework is called while one of its locks is held,
// and the state lock is the innermost.
class SystemConnection : qz::pkw::Noncopyable
{
public:
    // How long work that needs the framework waits for the provider to make it.
    static constexpr DWORD FrameworkWait = 2000;

    // How long the framework waits for the system to answer, in milliseconds.
    static constexpr UINT32 TargetTimeout = 30000;

    explicit SystemConnection(SysNotificationTarget& target) : m_context(target) {}

    // Empty for the local system.
    WideString GetTargetName() const;
    void SetTargetName(const WideString& name);

    // "//" and the name, or "//localhost".
    WideString GetTargetPath() const;

    // The local system shares the provider's framework; a remote one has its own. Null when there is none in time.
    CqzComPtr<ISysFramework> GetFramework(DWORD milliseconds = FrameworkWait);

    // S_OK and a fresh enumerator of the system's experts. The connection is attempted once: after a failure the answer
    // is S_FALSE until Reset. A patient attempt lets go of the connect lock between its tries, so that another caller
    // meanwhile tries for itself, and the first one to end ends the others.
    HRESULT Connect(CqzComPtr<ISysExpertEnumerator>& experts);

    // Has the next Connect start afresh. It does not wait for an attempt that is under way.
    void Reset(ConnectRetry retry) noexcept;

    bool AreNotificationsRegistered() const noexcept { return m_registered; }
    void RegisterNotifications();
    void UnregisterNotifications() noexcept;

    // For good: no delivery starts afterwards.
    void EndNotifications() noexcept;

private:
    CqzComPtr<ISysFramework> CurrentFramework() const noexcept;
    void ApplyReset();
    HRESULT AttemptConnection(ISysFramework& framework);

    // Waits between two attempts without the connect lock. True when the module is shutting down.
    bool PauseUnlocked();

    mutable Hallmere::CqzCS m_stateLock;
    WideString m_targetName;
    CqzComPtr<ISysFramework> m_framework;
    std::optional<ConnectRetry> m_wantedReset;

    Hallmere::CqzCS m_connectLock;
    CqzComPtr<ISysExpertEnumerator> m_experts;
    bool m_connectAttempted = false;
    ConnectRetry m_connectRetry = ConnectRetry::Once;

    Hallmere::CqzCS m_registrationLock;
    std::atomic<bool> m_registered = false; // read without the lock
    bool m_notificationsEnded = false;
    SysNotificationContext m_context;
};
