#include "devices/item/device_icons.h"
#include "devices/item/device_ui.h"
#include "framework/provider/host_services.h"

#include <algorithm>

using Hallmere::CqzLock;

namespace
{

// These report any device that they can reach, whether or not a driver can configure it.
constexpr std::wstring_view PassiveExperts[] = {L"network", L"qz-1588"};

bool HasConfiguringExpert(ItemAttributes item)
{
    const INT32 count = item.I32(attr::ExpertCount).value_or(0);
    for (INT32 i = 0; i < count; ++i)
    {
        const std::optional<WideString> name = item.String(attr::ExpertName + i);
        if (!name)
            return false;
        if (std::ranges::count(PassiveExperts, name->View()) == 0)
            return true;
    }
    return false;
}

// Whether the device is a system of its own on the network. False when an attribute cannot be read.
bool IsNetworkDeviceMode(ItemAttributes item) noexcept
{
    if (item.U32(attr::Kind) != DeviceKind::Network || !item.Bool(attr::IsDevice).value_or(false))
        return false;

    const INT32 count = item.I32(attr::ServiceCount).value_or(0);
    for (INT32 i = 0; i < count; ++i)
    {
        const std::optional<UINT32> service = item.U32(attr::Service + i);
        if (!service)
            return false;
        if (service == ServiceKind::RemoteConfiguration ||
            (service == ServiceKind::Discovery && item.U32(attr::ChildKind) == DeviceKind::CompactModule))
            return true;
    }
    return false;
}

} // namespace

HRESULT CzxDeviceUI::RefreshBinding() noexcept
{
    return HostCall([&] {
        ReevaluateUixmlBindings();
        const bool bound = BindDevicePlugin();
        UpdateIcons();
        return bound ? S_OK : E_FAIL;
    });
}

HRESULT CzxDeviceUI::RefreshBindingEx() noexcept
{
    return RefreshBinding();
}

void CzxDeviceUI::ReevaluateUixmlBindings()
{
    m_hasUixmlBindings = m_manager->UpdateItemBindings(DeviceKey(), nullptr) == S_OK;
    m_uixml.Clear();
    m_networkDeviceMode = IsNetworkDeviceMode(Attributes());
    UpdateUixmlEnabled();
}

HRESULT CzxDeviceUI::NotifyDataChanged() noexcept
{
    return HostCall([&] {
        if (m_unregistered)
            return S_FALSE;
        UpdateBindingKey();

        // The stored mode follows when the host binds the item anew.
        UINT32 events = ItemEvent::IconChanged;
        if (IsNetworkDeviceMode(Attributes()) != m_networkDeviceMode)
        {
            const auto context = Provider()->GetHostContext();
            if (context && SUCCEEDED(context->RenewItem(&Identity())))
                events = ItemEvent::ModeChanged;
        }

        events |= FollowUixmlBindings();
        UpdateMarked();
        UpdateIcons();

        if (!CzxProvider::GetDefaultProviderHost())
            return E_FAIL;
        NotifyHostItem(Identity(), events | ItemEvent::Posted);
        return CzxDataViewCarrier::NotifyDataChanged();
    });
}

// Takes the key that a rename gave, or else the system item's. That one is read under the lock, so that a notification
// which overlaps a rename cannot put the old key back.
void CzxDeviceUI::UpdateBindingKey(const wchar_t* given)
{
    std::optional<WideString> key;
    WideString oldKey;
    {
        const CqzLock lock(m_lock);
        key = given ? given : Attributes().String(attr::ItemKey);
        if (!key || *key == m_bindingKey)
            return;
        oldKey = std::exchange(m_bindingKey, WideString(*key));
    }

    // The manager files a device's UIXML bindings under its key.
    m_manager->RekeyUixmlItem(oldKey.Data(), key->Data());
}

// Answers the events that the host needs to hear of.
UINT32 CzxDeviceUI::FollowUixmlBindings()
{
    BOOL bindingsChanged = FALSE;
    m_hasUixmlBindings = m_manager->UpdateItemBindings(DeviceKey(), &bindingsChanged) == S_OK;
    UpdateUixmlEnabled();
    if (bindingsChanged)
        m_uixml.Clear();

    if (!m_uixmlEnabled)
        return 0;
    if (bindingsChanged)
        return ItemEvent::BindingsChanged;
    return m_uixml.UpdateCommands(Properties().Get()) == UixmlCache::Visibility::Changed ? ItemEvent::CommandsChanged
                                                                                         : 0;
}

void CzxDeviceUI::UpdateUixmlEnabled()
{
    m_uixmlEnabled = m_hasUixmlBindings && HasConfiguringExpert(Attributes()) &&
                     (!m_networkDeviceMode || Attributes().Bool(attr::IsConfigurable).value_or(false));
}

void CzxDeviceUI::UpdateMarked() noexcept
{
    if (const std::optional<INT32> presence = Attributes().I32(attr::Presence))
    {
        const CqzLock lock(m_lock);
        m_marked = *presence != 0;
    }
}

void CzxDeviceUI::SetNameConflict(bool conflict) noexcept
{
    {
        const CqzLock lock(m_lock);
        if (std::exchange(m_nameConflict, conflict) == conflict)
            return;
    }
    UpdateStateIcon();
    NotifyHostItem(Identity(), ItemEvent::IconChanged | ItemEvent::Posted);
}

void CzxDeviceUI::UpdateIcons()
{
    const int icon = ChooseDeviceIcon(m_item.Get());
    SetIconId(IconKind::Normal, icon);
    SetIconId(IconKind::Selected, icon);
    UpdateStateIcon();
}

void CzxDeviceUI::UpdateStateIcon() noexcept
{
    const UINT32 status = Attributes().U32(attr::Status).value_or(0);

    const CqzLock lock(m_lock);
    const int icon = ChooseStateIcon({.status = status, .present = m_marked, .nameConflict = m_nameConflict});
    SetIconId(IconKind::NormalOverlay, icon);
    SetIconId(IconKind::SelectedOverlay, icon);
    m_hasStateIcon = icon != NoResource;
}
