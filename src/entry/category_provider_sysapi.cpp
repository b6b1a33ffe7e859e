#include "devices/manager/notification_target.h"
#include "entry/category_provider.h"
#include "entry/diagnostics.h"
#include "framework/jobs/async_job.h"
#include "framework/module/module_state.h"
#include "framework/module/window_messages.h"
#include "qz/pkw/scope_exit.h"
#include "qz/pkw/service_locator.h"
#include "sdk/item_ids.h"

namespace
{

constexpr int LocatorTimeoutMs = 5000;

// Its exports are looked up and not imported, since an import would keep it loaded after the provider has gone.
constexpr wchar_t SysApiLibrary[] = L"qzsysapi.dll";

void InitFrameworkDiagnostics(const qz::pkw::osdep::SharedLibrary& library)
{
    const auto initialize = library.GetFunction<decltype(&qzsysInitDiagnosticsByValue)>("qzsysInitDiagnosticsByValue");
    const DiagnosticsPaths paths = GetDiagnosticsPaths();
    const TraceSettings settings = ReadTraceSettings(paths.settingsFile, "qzsysapi");
    initialize(paths.logFolder.Data(), 0, settings.severity, settings.targets, 0);
}

} // namespace

// Bringing the framework up takes long and needs the service locator, so Initialize leaves it to a worker.
class CzxCategoryProvider::CzxSysApiInitJob : public CzxAsyncJobBase
{
public:
    explicit CzxSysApiInitJob(CzxCategoryProvider& provider) noexcept : m_provider(&provider) {}

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            // Device managers wait for this event, so it is set on every way out.
            const qz::pkw::ScopeExit ready([&] { m_provider->m_frameworkReady.Set(); });
            RequireOut(wantsCompletion);
            HostCall([&] { m_provider->InitSysApi(); });
        });
    }

private:
    const CqzComPtr<CzxCategoryProvider> m_provider;
};

void CzxCategoryProvider::QueueSysApiInit() noexcept
{
    if (FAILED(QueueNewJob<CzxSysApiInitJob>("zxcat:SysapiInit", *this)))
        m_frameworkReady.Set();
}

void CzxCategoryProvider::InitSysApi()
{
    WaitForServiceLocator();
    SetLocalFramework(InstantiateFramework(TargetSystem::Local));
}

void CzxCategoryProvider::WaitForServiceLocator()
{
    const bool answered = SvcLocWaitForServer(nullptr, SvcLocPort, LocatorTimeoutMs);
    if (m_holdsSockets.exchange(true))
        SvcLocSocketsCleanup();
    m_sysApiState = answered ? SysApiState::LocatorAnswered : SysApiState::LocatorSilent;

    if (const auto host = GetHost(); host && !answered)
    {
        const CQZIM root(ItemType::Category, CategoryId::Root);
        host->SendToViews(&root, 0, Delivery::Post, ZvxMessage::RefreshViewWindows, 0, 0);
    }
}

void CzxCategoryProvider::ReleaseSockets() noexcept
{
    if (m_holdsSockets.exchange(false))
        SvcLocSocketsCleanup();
}

bool CzxCategoryProvider::LoadSysApiLibrary()
{
    const Hallmere::CqzLock lock(m_libraryLock);
    if (!m_loadAttempted && !IsShuttingDown())
    {
        m_loadAttempted = true;
        m_sysApiLibrary.Load(SysApiLibrary);

        // The framework works without its diagnostics.
        if (m_sysApiLibrary.IsLoaded())
            HostCall([&] { InitFrameworkDiagnostics(m_sysApiLibrary); });
    }
    return m_sysApiLibrary.IsLoaded();
}

CqzComPtr<ISysFramework> CzxCategoryProvider::InstantiateFramework(TargetSystem system)
{
    if (!LoadSysApiLibrary())
        return nullptr;

    CqzComPtr<IUnknown> object;
    if (const auto instantiate = m_sysApiLibrary.GetFunction<decltype(&qzsysInstantiateFramework2)>(
            "qzsysInstantiateFramework2", qz::pkw::osdep::OnFailure::Quiet))
        instantiate(system == TargetSystem::Local, SysFrameworkVersion, object.Put());
    return Query<ISysFramework>(object);
}

CqzComPtr<ISysFramework> CzxCategoryProvider::CreateRemoteFramework()
{
    return InstantiateFramework(TargetSystem::Remote);
}

CqzComPtr<ISysFramework> CzxCategoryProvider::GetLocalFramework() const noexcept
{
    const Hallmere::CqzLock lock(m_frameworkLock);
    return m_framework;
}

void CzxCategoryProvider::SetLocalFramework(CqzComPtr<ISysFramework> framework) noexcept
{
    // The previous one leaves with the argument, after the lock is released.
    const Hallmere::CqzLock lock(m_frameworkLock);
    std::swap(m_framework, framework);
}

HRESULT CzxCategoryProvider::OnSysNotification(void* context, NotificationKind kind, IEnumString* itemNames) noexcept
{
    return HostCall([&] {
        if (IsShuttingDown())
            return E_FAIL;

        const auto manager = SysNotificationContext::Resolve(context);
        if (!manager || !manager->AreNotificationsRegistered())
            return S_OK;

        manager->QueueNotifications(kind, itemNames);
        if (manager->ProcessNotifications(false))
            manager->RefreshAll();
        return S_OK;
    });
}
