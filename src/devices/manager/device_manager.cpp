#include "devices/manager/device_manager.h"

#include "framework/provider/host_services.h"
#include "framework/provider/provider.h"
#include "qz/pkw/scope_exit.h"
#include "sdk/item_ids.h"
#include "sysitem/item_moniker.h"
#include "uixml/item_manager.h"

using Hallmere::CqzLock;

namespace
{

// How long another component that asks the category for the framework is kept waiting.
constexpr DWORD QueryFrameworkWait = 10000;

// A key begins with its system's path, or with the bare address where that has a scheme. Any other stays as it is.
WideString MoveItemKey(const WideString& key, const WideString& oldPath, const WideString& newPath,
                       const SystemAddress& newAddress)
{
    if (key.View().starts_with((oldPath + L'/').View()))
        return newPath + WideString(key.View().substr(oldPath.Length()));

    SystemAddress oldAddress;
    qz::pkw::WideStringVector experts;
    qz::pkw::WideStringVector values;
    WideString moved;
    const bool isMoved = SUCCEEDED(MonikerParse(key, oldAddress, experts, &values)) &&
                         SUCCEEDED(MonikerBuildLists(newAddress, experts, values, moved));
    return isMoved ? moved : key;
}

} // namespace

CzxDeviceManager::CzxDeviceManager() = default;

CzxDeviceManager::~CzxDeviceManager()
{
    m_connection.EndNotifications();
}

InterfaceMap<CzxDeviceManager> CzxDeviceManager::GetInterfaceMap() noexcept
{
    using Answer = InterfaceEntry<CzxDeviceManager>;
    static constexpr Answer Map[] = {
        Answer::Simple<IzxcDeviceManager>(),
        Answer::Function<ISysExpertEnumerator, &CzxDeviceManager::QueryExpertEnumerator>(),
        Answer::Function<ISysDiscovery, &CzxDeviceManager::QueryFramework>(),
    };
    return Map;
}

HRESULT CzxDeviceManager::QueryExpertEnumerator(REFIID, void** out)
{
    CqzComPtr<ISysExpertEnumerator> experts;
    if (HostCall([&] { return m_connection.Connect(experts); }) != S_OK)
        return E_NOINTERFACE;
    *out = experts.Detach();
    return S_OK;
}

HRESULT CzxDeviceManager::QueryFramework(REFIID, void** out)
{
    *out = CqzComPtr<ISysDiscovery>(m_connection.GetFramework(QueryFrameworkWait)).Detach();
    return *out ? S_OK : E_NOINTERFACE;
}

HRESULT CzxDeviceManager::FindForSystem(const QZIM& item, IzxcDeviceManager** manager) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(manager);
        CQZIM category;
        ThrowIfFailed(MakeCategoryQZIM(CategoryId::Devices, item.systemName, category));

        CqzComPtr<IUnknown> itemUI;
        if (const CqzComPtr<IzxHostContext> context = CzxProvider::GetDefaultHostContext())
            context->FindItemUI(&category, itemUI.Put());
        result = Query<IzxcDeviceManager>(itemUI).Detach();
        return result ? S_OK : E_FAIL;
    });
}

HRESULT CzxDeviceManager::GetSysApiFramework(ISysFramework** framework) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(framework);
        result = m_connection.GetFramework().Detach();
        return result ? S_OK : E_FAIL;
    });
}

HRESULT CzxDeviceManager::Shutdown() noexcept
{
    m_connection.UnregisterNotifications();

    const CqzLock lock(m_deviceMapLock);
    m_uixml.reset();
    m_knownItems.Reset();
    return S_OK;
}

void CzxDeviceManager::SetTargetName(const WideString& name)
{
    // After the name has changed, so that a pass which registers meanwhile does not stay with the old one.
    const qz::pkw::ScopeExit unregister([&] { m_connection.UnregisterNotifications(); });

    const CqzLock lock(m_deviceMapLock);
    if (name == m_connection.GetTargetName())
        return;

    const WideString oldPath = m_connection.GetTargetPath();
    m_connection.SetTargetName(name);
    const WideString newPath = m_connection.GetTargetPath();
    const SystemAddress newAddress = SystemAddress::Parse(name);
    for (const auto& [key, entry] : m_devices)
    {
        BstrHolder itemKey;
        ThrowIfFailed(entry.item->GetStringProperty(attr::ItemKey, itemKey.Put()));
        const WideString moved = MoveItemKey(BstrToWideString(itemKey), oldPath, newPath, newAddress);
        ThrowIfFailed(entry.item->SetStringProperty(attr::ItemKey, moved.Data()));
    }
}

DeviceEntry& CzxDeviceManager::Entry(const GUID& key)
{
    const auto device = m_devices.find(key);
    if (device == m_devices.end())
        ThrowHResult(E_INVALIDARG);
    return device->second;
}
