#include "categories/network_device_category.h"

#include "categories/host_help.h"
#include "devices/manager/device_manager.h"
#include "framework/commands/command_descriptor.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/views/view_factory.h"
#include "resources/resource_ids.h"
#include "sdk/command_ids.h"
#include "sdk/shared_resources.h"

CzxNetworkDeviceCategory::CzxNetworkDeviceCategory() : m_name(LoadText(IDS_NETWORK_DEVICES))
{
    SetIconId(IconKind::Normal, SharedIcon::NetworkDevices);
    SetIconId(IconKind::Selected, SharedIcon::NetworkDevices);
    m_overviewHelp.path = HostHelpTopic(L"::/zvxmain/networkdevices.html");
}

InterfaceMap<CzxNetworkDeviceCategory> CzxNetworkDeviceCategory::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxNetworkDeviceCategory>;
    static constexpr Entry Map[] = {Entry::Simple<IzxTableViewModel>(), Entry::Chain<CzxDataViewCarrier>()};
    return Map;
}

HRESULT CzxNetworkDeviceCategory::Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage,
                                             IzxHostUI* host, CzxProvider& provider)
{
    ThrowIfFailed(CzxDataViewCarrier::Initialize(itemGuid, storeObject, storage, host, provider));
    return CzxDeviceManager::FindForSystem(Identity(), m_manager.Put());
}

HRESULT CzxNetworkDeviceCategory::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(name);
        result = BstrHolder(m_name).Detach();
    });
}

// An empty folder is not shown.
HRESULT CzxNetworkDeviceCategory::GetStateFlags(UINT32* flags) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(flags);
        if (m_manager->HasChildren(Identity().instance) == S_OK)
            result = ItemState::HasChildren | ItemState::Visible;
    });
}

HRESULT CzxNetworkDeviceCategory::EnumChildren(IEnumQZIM** children) noexcept
{
    return m_manager->EnumChildren(Identity().instance, children);
}

HRESULT CzxNetworkDeviceCategory::EnumParents(IEnumQZIM** parents) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(parents);
        CQZIM parent;
        ThrowIfFailed(m_manager->GetParent(Identity().instance, &parent));
        result = CreateSingleQZIMEnum(parent).Detach();
    });
}

HRESULT CzxNetworkDeviceCategory::CreateItemViews(UINT32 flags, ItemViews& views)
{
    ThrowIfFailed(CzxDataViewCarrier::CreateItemViews(flags, views));
    if (WantsTabbedViews(flags))
        views.push_back(CreateTableView(*this, m_name.Data()));
    return S_OK;
}

// The command itself is for another of the host's handlers.
HRESULT CzxNetworkDeviceCategory::OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    MenuWriter{flags, sink, position, Provider()}.Add({
        .command = {CommandGuid::AddNetworkDevice},
        .textId = IDS_ADD_NETWORK_DEVICE,
        .style = MenuItemStyle::Submenu,
        .statusTextId = IDS_ADD_NETWORK_DEVICE_STATUS,
        .icon = LoadOverlayIcon(Provider(), SharedIcon::NetworkDevices, SharedIcon::AddOverlay),
    });
    return S_OK;
}
