#include "categories/device_category.h"

#include "framework/provider/host_services.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"

namespace
{

constexpr CategoryIdentity LocalDevices{
    .nameId = IDS_CATEGORY_DEVICES,
    .iconId = SharedIcon::Devices,
    .openIconId = SharedIcon::DevicesOpen,
    .category = CategoryId::Devices,
    .createNewKey = CategoryId::Devices,
    .createNewClass = "{76EBE674-97A2-4B83-98CB-387D1B9E7C56}"_guid,
    .helloPageId = IDR_HELLO_DEVICES,
    .helpPageId = IDS_PAGE_DEVICES,
    .asynchronousChildren = true,
};

constexpr CategoryIdentity RemoteDevices{
    .nameId = IDS_CATEGORY_DEVICES,
    .iconId = SharedIcon::Devices,
    .openIconId = SharedIcon::DevicesOpen,
    .category = CategoryId::Devices,
    .createNewKey = CategoryId::RemoteDevices,
    .createNewClass = "{173E5372-CE57-4352-95AE-E257A3602D0D}"_guid,
    .helloPageId = IDR_HELLO_REMOTE_DEVICES,
    .helpFormatId = IDS_HELP_URL_REMOTE,
    .helpPageId = IDS_PAGE_REMOTE_DEVICES,
    .asynchronousChildren = true,
};

} // namespace

template <class Category>
InterfaceMap<CzxDeviceCategoryT<Category>> CzxDeviceCategoryT<Category>::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxDeviceCategoryT>;
    static constexpr Entry Map[] = {Entry::template Chain<CzxDeviceManager>(), Entry::template Chain<Category>()};
    return Map;
}

template <class Category>
HRESULT CzxDeviceCategoryT<Category>::EnumChildren(IEnumQZIM** children) noexcept
{
    return ListDevices(children, Listing::AfterPass);
}

template <class Category>
HRESULT CzxDeviceCategoryT<Category>::EnumChildrenAsync(IEnumQZIM** children) noexcept
{
    return ListDevices(children, Listing::AtOnce);
}

template <class Category>
HRESULT CzxDeviceCategoryT<Category>::ListDevices(IEnumQZIM** children, Listing listing) noexcept
{
    return HostCall([&] {
        RequireOut(children);
        if (IsTargetLost())
            return S_FALSE;

        // The host may let go of the category in one of the messages that flow during the wait.
        const CqzComPtr<CzxDeviceManager> manager = this;
        if (m_firstEnumeration.exchange(false))
            ThrowIfFailed(RefreshAll());
        if (listing == Listing::AfterPass)
            WaitForRefresh();
        return manager->EnumChildren(GUID_NULL, children);
    });
}

template <class Category>
HRESULT CzxDeviceCategoryT<Category>::IsLoadingChildren(BOOL* loading) noexcept
{
    const HRESULT result = Category::IsLoadingChildren(loading);
    if (SUCCEEDED(result) && !IsRefreshIdle())
        *loading = TRUE;
    return result;
}

template <class Category>
HRESULT CzxDeviceCategoryT<Category>::UnregisterFromProvider() noexcept
{
    Connection().EndNotifications();
    return Category::UnregisterFromProvider();
}

template <class Category>
void CzxDeviceCategoryT<Category>::StartAfresh(ConnectRetry retry) noexcept
{
    Connection().Reset(retry);
    m_firstEnumeration = true;
}

template <class Category>
void CzxDeviceCategoryT<Category>::OnRefresh(LPARAM argument)
{
    StartAfresh(ConnectRetry::Once);
    Category::OnRefresh(argument);
}

template <class Category>
void CzxDeviceCategoryT<Category>::OnRefreshPass(bool started)
{
    NotifyChildrenLoading(this->Identity(), started);
}

template class CzxDeviceCategoryT<CzxZvxCategory>;
template class CzxDeviceCategoryT<CzxRemoteCategory>;

CzxDeviceCategory::CzxDeviceCategory() : CzxDeviceCategoryT(LocalDevices) {}

CzxRemoteDeviceCategory::CzxRemoteDeviceCategory() : CzxDeviceCategoryT(RemoteDevices) {}

CzxRemoteDeviceCategory::~CzxRemoteDeviceCategory()
{
    StopObserving();
}

void CzxRemoteDeviceCategory::OnInitialized()
{
    CzxRemoteCategory::OnInitialized();
    Connection().SetTargetName(Identity().systemName);
}

void CzxRemoteDeviceCategory::OnRemoteAvailable()
{
    // A connection that cannot name its system leaves the name as it is, and the devices are listed again all the same.
    HostCall([this] { SetTargetName(GetTargetSystem()); });

    StartAfresh(ConnectRetry::Patiently);
    NotifyHostItem(Identity(), ItemEvent::ChildrenChanged | ItemEvent::Posted);
}

UINT32 CzxRemoteDeviceCategory::GetTargetGeneration()
{
    const auto source = Query<IzxRemoteGeneration>(GetRemoteObject());
    UINT32 generation = 0;
    return source && SUCCEEDED(source->GetGeneration(&generation)) ? generation : 0;
}
