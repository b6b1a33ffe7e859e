#include "entry/category_provider.h"

#include "devices/manager/device_manager_interface.h"
#include "entry/diagnostics.h"
#include "entry/registrations.h"
#include "framework/module/module_state.h"
#include "framework/provider/host_services.h"
#include "framework/store/store_library.h"
#include "qz/pkw/trace.h"
#include "resources/resource_ids.h"
#include "winui/resource_strings.h"

CzxCategoryProvider::~CzxCategoryProvider()
{
    // The start-up job may have outlasted Shutdown.
    ReleaseSockets();
}

InterfaceMap<CzxCategoryProvider> CzxCategoryProvider::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxCategoryProvider>;
    static constexpr Entry Map[] = {Entry::Simple<IzxSysNotificationHandler>(), Entry::Chain<CzxProvider>()};
    return Map;
}

HRESULT CzxCategoryProvider::Initialize(IUnknown* hostContext, IUnknown* reserved1, IUnknown* hostUI,
                                        void* reserved2) noexcept
{
    return HostCall([&] {
        ThrowIfFailed(CzxProvider::Initialize(hostContext, reserved1, hostUI, reserved2));

        // The module works without any of these three.
        HostCall(ConfigureCrashHandling);
        HostCall(ConfigureTracing);
        HostCall([&] { m_satellite.LoadSatelliteResources(); });

        SetModuleValue(0);
        QueueSysApiInit();
    });
}

void CzxCategoryProvider::AddLaunchedProcess(qz::pkw::osdep::UniqueHandle process)
{
    m_launchedProcesses.Add(std::move(process));
}

HRESULT CzxCategoryProvider::ConfirmExit(BOOL silently, UINT32*) noexcept
{
    return HostCall([&] {
        if (silently)
            return S_OK;
        const auto applications = m_launchedProcesses.FindOpenApplications();
        if (applications.empty())
            return S_OK;

        WideString titles;
        for (const auto& application : applications)
            titles.Append(L"\n   ").Append(application.title.View());

        const WideString question = FormatResourceString(IDS_CLOSE_LAUNCHED_APPLICATIONS, {titles});
        const int answer = ShowHostMessage(question, MB_YESNOCANCEL, IDNO);
        if (answer == IDYES)
        {
            for (const auto& application : applications)
                ::PostMessageW(application.window, WM_CLOSE, 0, 0);
        }
        return answer == IDCANCEL ? S_FALSE : S_OK;
    });
}

HRESULT CzxCategoryProvider::PrepareExit() noexcept
{
    return HostCall([&] {
        GetShutdownEvent().Set();

        // A copy of the map: a manager looks items up while it holds the lock that its Shutdown takes.
        for (const CqzComPtr<CzxItemUI>& item : GetBoundItems())
        {
            if (const auto manager = Query<IzxcDeviceManager>(item))
                manager->Shutdown();
        }
    });
}

HRESULT CzxCategoryProvider::Shutdown() noexcept
{
    return HostCall([&] {
        m_satellite.Withdraw();
        const HRESULT result = CzxProvider::Shutdown();
        ZxsLibrary::Instance().ReleaseForModule();
        SetLocalFramework(nullptr);
        zxTraceShutdown();
        ReleaseSockets();
        return result;
    });
}

HRESULT CzxCategoryProvider::OnCreateItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI)
{
    return GetItemInfoRegistry().CreateRegisteredItemUI(item, outer, itemUI, *this);
}

HRESULT CzxCategoryProvider::OnCreateItemUIEx(const QZIM& item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                                              IUnknown*& itemUI)
{
    return GetItemInfoRegistry().CreateRegisteredItemUIEx(item, bindObject, index, outer, itemUI, *this);
}

HRESULT CzxCategoryProvider::OnCanBind(const CzxpBindableItemInfo* registration, const QZIM& item, IUnknown* bindObject)
{
    return registration && registration->CanBind(item, bindObject, *this) ? S_OK : S_FALSE;
}

std::vector<GUID> CzxCategoryProvider::GetItemTypeGuids()
{
    return GetItemInfoRegistry().GetItemTypeGuids();
}

std::vector<GUID> CzxCategoryProvider::GetBindGuids()
{
    return GetItemInfoRegistry().GetBindGuids();
}

HRESULT CzxCategoryProvider::OnGetItemTypeName(const GUID& type, BSTR& name)
{
    const std::optional<int> textId = FindItemTypeName(type);
    return textId && LoadResourceString(*textId, name, this) ? S_OK : E_FAIL;
}
