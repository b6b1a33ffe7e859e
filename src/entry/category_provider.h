#pragma once

#include "devices/system_services.h"
#include "entry/launched_processes.h"
#include "entry/satellite_resources.h"
#include "framework/provider/provider.h"
#include "qz/pkw/osdep/shared_library.h"

#include <atomic>

// The module's provider. It starts the module up and takes it down, brings up the system-configuration framework, and
// makes item UIs through the registry. The host may make its three exit calls in any order.
class CzxCategoryProvider : public CzxProvider, public SystemServices
{
public:
    ~CzxCategoryProvider() override;

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxCategoryProvider> GetInterfaceMap() noexcept;

    // Start, exit and item types (category_provider.cpp).

    STDMETHODIMP Initialize(IUnknown* hostContext, IUnknown* reserved1, IUnknown* hostUI,
                            void* reserved2) noexcept override;
    STDMETHODIMP ConfirmExit(BOOL silently, UINT32*) noexcept override;
    STDMETHODIMP PrepareExit() noexcept override;
    STDMETHODIMP Shutdown() noexcept override;
    void AddLaunchedProcess(qz::pkw::osdep::UniqueHandle process) override;
    HRESULT OnCanBind(const CzxpBindableItemInfo* registration, const QZIM& item, IUnknown* bindObject) override;

    // The system-configuration framework (category_provider_sysapi.cpp).

    CqzComPtr<ISysFramework> GetLocalFramework() const noexcept override;
    const qz::pkw::osdep::Event& FrameworkReadyEvent() const noexcept override { return m_frameworkReady; }
    SysApiState GetSysApiState() const noexcept override { return m_sysApiState; }
    CqzComPtr<ISysFramework> CreateRemoteFramework() override;
    STDMETHODIMP OnSysNotification(void* context, NotificationKind kind, IEnumString* itemNames) noexcept override;

protected:
    HRESULT OnCreateItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI) override;
    HRESULT OnCreateItemUIEx(const QZIM& item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                             IUnknown*& itemUI) override;
    std::vector<GUID> GetItemTypeGuids() override;
    std::vector<GUID> GetBindGuids() override;
    HRESULT OnGetItemTypeName(const GUID& type, BSTR& name) override;
    GUID GetProviderId() const noexcept override { return CategoryProviderId; }

private:
    class CzxSysApiInitJob;

    enum class TargetSystem
    {
        Local,
        Remote,
    };

    void QueueSysApiInit() noexcept;
    void InitSysApi();
    void WaitForServiceLocator();
    bool LoadSysApiLibrary();
    CqzComPtr<ISysFramework> InstantiateFramework(TargetSystem system);
    void SetLocalFramework(CqzComPtr<ISysFramework> framework) noexcept;
    void ReleaseSockets() noexcept;

    SatelliteResources m_satellite;
    LaunchedProcesses m_launchedProcesses;

    // The library comes before the framework, which it must outlive.
    Hallmere::CqzCS m_libraryLock;
    qz::pkw::osdep::SharedLibrary m_sysApiLibrary;
    bool m_loadAttempted = false;

    mutable Hallmere::CqzCS m_frameworkLock;
    CqzComPtr<ISysFramework> m_framework;

    qz::pkw::osdep::Event m_frameworkReady{qz::pkw::osdep::ResetMode::Manual};
    std::atomic<SysApiState> m_sysApiState = SysApiState::Unknown;
    std::atomic<bool> m_holdsSockets = false;
};
