#include "devices/item/device_ui.h"

#include "devices/manager/device_manager.h"
#include "devices/manager/item_readers.h"
#include "framework/clipboard/global_medium.h"
#include "framework/views/view_factory.h"
#include "qz/pkw/scope_exit.h"
#include "resources/resource_ids.h"
#include "sdk/shared_resources.h"

namespace
{

constexpr INT32 SettingsViewOrder = 10000;
constexpr INT32 LastViewOrder = 999999999;

constexpr INT32 ControllerSlot = 1;

// The computer itself is listed among the devices only as the controller of its own chassis.
bool IsChassisController(ItemAttributes item) noexcept
{
    return item.I32(attr::Position) == ControllerSlot && item.U32(attr::Kind) == DeviceKind::Backplane;
}

} // namespace

CzxDeviceUI::CzxDeviceUI()
{
    SetIconId(IconKind::Normal, SharedIcon::Device);
    SetIconId(IconKind::Selected, SharedIcon::Device);
}

InterfaceMap<CzxDeviceUI> CzxDeviceUI::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxDeviceUI>;
    static constexpr Entry Map[] = {
        Entry::Simple<IzxcDeviceUI>(),
        Entry::Simple<IzxCommandFilter>(),
        Entry::Simple<IzxcChildTableDataSource>(),
        Entry::Chain<CzxDataViewCarrier>(),
        Entry::Function<ISysItem, &CzxDeviceUI::QuerySystemItem>(),
        Entry::Function<ISysItemProperties, &CzxDeviceUI::QuerySystemItem>(),
        Entry::Function<ISysItemProperties2, &CzxDeviceUI::QuerySystemItem>(),
        Entry::Function<IzxUixmlItem, &CzxDeviceUI::QueryUixmlItem>(),
        Entry::Blind<&CzxDeviceUI::QueryPlugin>(),
    };
    return Map;
}

HRESULT CzxDeviceUI::QuerySystemItem(REFIID iid, void** out)
{
    return m_item ? m_item->QueryInterface(iid, out) : E_NOINTERFACE;
}

HRESULT CzxDeviceUI::QueryUixmlItem(REFIID, void** out)
{
    if (!m_uixmlEnabled)
        return E_NOINTERFACE;
    *out = CqzComPtr<IzxUixmlItem>(this).Detach();
    return S_OK;
}

HRESULT CzxDeviceUI::Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI* host,
                                CzxProvider& provider)
{
    return HostCall([&] {
        ThrowIfFailed(CzxDataViewCarrier::Initialize(itemGuid, storeObject, storage, host, provider));
        ThrowIfFailed(CzxDeviceManager::FindForSystem(Identity(), m_manager.Put()));
        AttachDevice();
    });
}

void CzxDeviceUI::AttachDevice()
{
    CqzComPtr<IUnknown> item;
    ThrowIfFailed(m_manager->AcquireDevice(DeviceKey(), item.Put()));

    // The host never sees an item that refuses its device, and so never unregisters it.
    qz::pkw::ScopeExit refusal([&] { m_manager->ReleaseDevice(DeviceKey()); });

    m_item = Query<ISysItem>(item);
    const bool isComputer = HasIndexedPropertyValue(m_item.Get(), ServiceKind::System);
    if (!m_item || (isComputer && !(IsLocalSystem() && IsChassisController(Attributes()))))
        ThrowHResult(E_FAIL);

    ThrowIfFailed(m_manager->GetSysApiFramework(m_framework.Put()));
    BstrHolder key;
    ThrowIfFailed(m_item->GetStringProperty(attr::ItemKey, key.Put()));
    m_bindingKey = BstrToWideString(key);
    UpdateMarked();
    refusal.Dismiss();
}

HRESULT CzxDeviceUI::UnregisterFromProvider() noexcept
{
    m_unregistered = true;
    m_manager->ReleaseDevice(DeviceKey());
    return CzxDataViewCarrier::UnregisterFromProvider();
}

bool CzxDeviceUI::IsLocalSystem() const noexcept
{
    return !IsRemoteSystemName(Identity().systemName);
}

WideString CzxDeviceUI::GetBindingKey() const
{
    const Hallmere::CqzLock lock(m_lock);
    return m_bindingKey;
}

HRESULT CzxDeviceUI::GetStateFlags(UINT32* flags) noexcept
{
    return HostCall([&] {
        UINT32& result = RequireOut(flags);
        if (m_item && m_manager->HasChildren(DeviceKey()) == S_OK)
            result |= ItemState::HasChildren;
        if (!m_uixmlEnabled)
            return;

        result |= ItemState::Visible;
        if (Attributes().Bool(attr::CanRename).value_or(false))
            result |= ItemState::Renamable;
        if (Attributes().Bool(attr::CanDelete).value_or(false))
            result |= ItemState::Deletable;
    });
}

HRESULT CzxDeviceUI::CreateItemViews(UINT32 flags, ItemViews& views)
{
    ThrowIfFailed(CzxDataViewCarrier::CreateItemViews(flags, views));
    if (!WantsTabbedViews(flags))
        return S_OK;

    // The model is the plug-in's, or the host's.
    if (const auto model = Query<IzxTableViewModel>(AsUnknown()))
        views.push_back(CreateTableView(*this, *model));

    const auto host = CzxProvider::GetDefaultProviderHost();
    if (!host || !m_uixmlEnabled)
        return S_OK;

    CqzComPtr<IzxItemView3> settings;
    if (SUCCEEDED(host->CreateItemView(ViewGuid::Settings, AsUnknown(), LoadText(IDS_SETTINGS, Provider()).Data(),
                                       LoadIconById(SharedIcon::Table, Provider()),
                                       m_networkDeviceMode ? LastViewOrder : SettingsViewOrder, settings.Put())))
        views.push_back(std::move(settings));
    return S_OK;
}

// Other programs know a device by the id of its expert's object.
HRESULT CzxDeviceUI::RenderZvxFormat(STGMEDIUM& medium)
{
    const INT32 expert = GetExpertIndex();
    if (expert == NoExpert)
        return E_FAIL;

    GUID id = ItemGuid();
    const HRESULT result = ThrowIfFailed(m_item->GetGuidProperty(attr::ExpertObjectId + expert, &id));
    return SUCCEEDED(RenderBytes(std::as_bytes(std::span(&id, 1)), medium)) ? result : E_FAIL;
}
