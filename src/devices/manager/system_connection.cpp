#include "devices/manager/system_connection.h"

#include "devices/system_services.h"
#include "framework/module/module_state.h"
#include "qz/pkw/osdep/hresult.h"
#include "sysitem/system_address.h"

#include <array>
#include <utility>

using Hallmere::CqzLock;
using Hallmere::CqzUnlock;

namespace
{

constexpr int PatientRepetitions = 8;
constexpr DWORD PatientPause = 1000;

CqzComPtr<ISysFramework> AwaitLocalFramework(const SystemServices& services, DWORD milliseconds)
{
    if (CqzComPtr<ISysFramework> framework = services.GetLocalFramework())
        return framework;

    const std::array events{services.FrameworkReadyEvent().Handle(), GetShutdownEvent().Handle()};
    ::WaitForMultipleObjects(events.size(), events.data(), FALSE, milliseconds);
    return services.GetLocalFramework();
}

} // namespace

WideString SystemConnection::GetTargetName() const
{
    const CqzLock lock(m_stateLock);
    return m_targetName;
}

void SystemConnection::SetTargetName(const WideString& name)
{
    const CqzLock lock(m_stateLock);
    m_targetName = name;
}

WideString SystemConnection::GetTargetPath() const
{
    const WideString name = GetTargetName();
    WideString path = L"//";
    path += name.IsEmpty() ? SystemAddress::LocalHost : name.Data();
    return path;
}

CqzComPtr<ISysFramework> SystemConnection::CurrentFramework() const noexcept
{
    const CqzLock lock(m_stateLock);
    return m_framework;
}

CqzComPtr<ISysFramework> SystemConnection::GetFramework(DWORD milliseconds)
{
    if (CqzComPtr<ISysFramework> framework = CurrentFramework())
        return framework;

    const CqzComPtr<SystemServices> services = SystemServices::GetDefault();
    if (!services)
        return nullptr;

    // No lock is held here, or a caller that must not wait would wait behind one that may. The first to finish wins.
    const CqzComPtr<ISysFramework> found =
        GetTargetName().IsEmpty() ? AwaitLocalFramework(*services, milliseconds) : services->CreateRemoteFramework();

    const CqzLock lock(m_stateLock);
    if (!m_framework)
        m_framework = found;
    return m_framework;
}

HRESULT SystemConnection::Connect(CqzComPtr<ISysExpertEnumerator>& experts)
{
    experts.Reset();
    const CqzLock lock(m_connectLock);
    ApplyReset();

    HRESULT result = S_FALSE;
    if (!m_connectAttempted)
    {
        const CqzComPtr<ISysFramework> framework = GetFramework();
        if (!framework)
            return E_FAIL;

        result = AttemptConnection(*framework);
        m_connectRetry = ConnectRetry::Once;
        m_connectAttempted = true;
    }
    if (!m_experts)
        return result;

    m_experts->Reset();
    result = m_experts->Clone(experts.Put());
    if (experts)
        experts->Reset();
    return result;
}

HRESULT SystemConnection::AttemptConnection(ISysFramework& framework)
{
    const WideString path = GetTargetPath();
    framework.SetTimeout(path.Data(), TargetTimeout);

    const bool patient = m_connectRetry == ConnectRetry::Patiently;
    HRESULT result = framework.Connect(path.Data(), m_experts.Put());
    for (int left = patient ? PatientRepetitions : 1; FAILED(result) && left > 0; --left)
    {
        if (patient ? PauseUnlocked() : IsShuttingDown())
            ThrowHResult(E_ABORT);
        if (m_connectAttempted)
            break; // another thread has connected, or given up, meanwhile
        result = framework.Connect(path.Data(), m_experts.Put());
    }
    return result;
}

bool SystemConnection::PauseUnlocked()
{
    // Nobody waits behind the connect lock for a second, the UI thread least of all.
    const CqzUnlock paused(m_connectLock);
    return GetShutdownEvent().Wait(PatientPause);
}

void SystemConnection::Reset(ConnectRetry retry) noexcept
{
    const CqzLock lock(m_stateLock);
    if (m_wantedReset != ConnectRetry::Patiently)
        m_wantedReset = retry;
}

void SystemConnection::ApplyReset()
{
    const std::optional<ConnectRetry> retry = [&] {
        const CqzLock lock(m_stateLock);
        return std::exchange(m_wantedReset, std::nullopt);
    }();
    if (!retry)
        return;

    m_experts.Reset();
    m_connectAttempted = false;
    if (retry == ConnectRetry::Patiently)
        m_connectRetry = *retry;
}

void SystemConnection::RegisterNotifications()
{
    const CqzComPtr<ISysFramework> framework = CurrentFramework();
    const CqzComPtr<SystemServices> handler = SystemServices::GetDefault();

    const CqzLock lock(m_registrationLock);
    if (m_registered || m_notificationsEnded || !framework || !handler || IsShuttingDown())
        return;

    // The first delivery may come before the call returns. After a failure the next pass tries again.
    const WideString path = GetTargetPath();
    m_registered = true;
    if (FAILED(framework->RegisterNotifications(path.Data(), handler.Get(), m_context.Get())))
        m_registered = false;
}

void SystemConnection::UnregisterNotifications() noexcept
{
    const CqzLock lock(m_registrationLock);
    if (m_registered.exchange(false))
        CurrentFramework()->RegisterNotifications(nullptr, nullptr, nullptr);
}

void SystemConnection::EndNotifications() noexcept
{
    const CqzLock lock(m_registrationLock);
    m_notificationsEnded = true;
    m_context.Revoke();
    UnregisterNotifications();
}
