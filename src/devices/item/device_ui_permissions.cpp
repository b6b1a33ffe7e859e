#include "devices/item/device_ui.h"
#include "framework/module/window_messages.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"
#include "sysitem/item_moniker.h"

using Hallmere::CqzLock;

// A network device may have users of its own, also when it is listed under the local system.
bool CzxDeviceUI::ArePermissionsEnforced()
{
    const auto helper = m_networkDeviceMode ? Query<IzxRemoteDeviceHelper>(AsUnknown()) : nullptr;
    BstrHolder permissions;
    return helper && helper->GetSupportedFunctions(permissions.Put()) != E_NOTIMPL;
}

// Where they do not, the user may do everything.
bool CzxDeviceUI::PermissionsCount() const noexcept
{
    return !IsLocalSystem() || m_permissionsEnforced;
}

// E_NOTIMPL when there is no list to be had; the earlier one stays.
HRESULT CzxDeviceUI::RefreshPermissions(Announce announce)
{
    m_permissionsEnforced = ArePermissionsEnforced();
    const auto helper = PermissionsCount() ? Query<IzxRemoteDeviceHelper>(AsUnknown()) : nullptr;
    BstrHolder answer;
    if (!helper || FAILED(helper->GetSupportedFunctions(answer.Put())))
        return E_NOTIMPL;

    bool changed = false;
    {
        const CqzLock lock(m_lock);
        const WideString before = std::exchange(m_permissions, BstrToWideString(answer));
        changed = before != m_permissions;
    }
    if (changed && announce == Announce::Yes)
        SendToViews(Delivery::Send, ZvxMessage::PermissionsUpdated);
    return S_OK;
}

// The name must be a whole line of the list.
bool CzxDeviceUI::HasPermission(const wchar_t* name) const
{
    if (!PermissionsCount())
        return true;

    const WideString lineFeed = L"\n";
    const CqzLock lock(m_lock);
    return (lineFeed + m_permissions).Find(lineFeed + name + lineFeed) != WideString::npos;
}

HRESULT CzxDeviceUI::GetPermissions(BSTR* permissions) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(permissions);
        if (FAILED(RefreshPermissions(Announce::No)))
            return E_NOTIMPL;

        const CqzLock lock(m_lock);
        result = BstrHolder(m_permissions).Detach();
        return S_OK;
    });
}

// Whether a login may cure the failure.
bool CzxDeviceUI::IsPermissionError(HRESULT result) const noexcept
{
    return (result == SysResult::PermissionDenied || result == E_ACCESSDENIED) && PermissionsCount();
}

// S_OK only when the user has logged in.
HRESULT CzxDeviceUI::PromptLogin() noexcept
{
    return HostCall([&] {
        const auto helper = Query<IzxRemoteDeviceHelper>(AsUnknown());
        if (!helper)
            return S_FALSE;

        BstrHolder target;
        if (const auto login = Query<IzxHostLogin>(helper); login && IsLocalSystem() && m_networkDeviceMode)
            ThrowIfFailed(login->GetLoginTarget(target.Put()));
        else
            target = BstrHolder(GetSystemAddressText());
        return helper->LoginToSystem(target.Get(), m_framework.Get());
    });
}

WideString CzxDeviceUI::GetSystemAddressText() const
{
    SystemAddress address;
    qz::pkw::WideStringVector experts;
    ThrowIfFailed(MonikerParse(GetBindingKey(), address, experts, nullptr));
    return address.ToString();
}
