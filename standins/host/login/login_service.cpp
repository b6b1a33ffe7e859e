#include "standins/host/login/login_service.h"

#include "sdk/item_ids.h"
#include "standins/host/core/host.h"
#include "standins/host/login/login_dialog.h"
#include "sysitem/item_attributes.h"
#include "sysitem/system_address.h"

namespace standin
{
namespace
{

// Logs the call, and answers the result that a test has planned for it.
HRESULT Enter(std::string_view call, std::wstring_view arguments)
{
    return Backends::Calls().Enter(call, arguments).result;
}

// Any thread may use it, but for the two prompts.
class LoginService : public IzxRemoteDeviceHelper, public IzxHostLogin, public CQZComRoot
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    LoginService(Host& host, ItemNode& device) : m_host(host), m_device(device) {}

    static InterfaceMap<LoginService> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<LoginService, IzxRemoteDeviceHelper, IzxHostLogin>();
    }

    STDMETHODIMP LoginToSystem(const wchar_t* address, ISysFramework*) noexcept override
    {
        return HostCall([&] {
            const std::wstring system = &Require(address);
            if (const HRESULT planned = Enter("Host.LoginToSystem", system); planned != S_OK)
                return planned;
            if (!m_host.Framework().Permissions(system))
                return E_NOTIMPL;

            const auto logIn = [&](const std::wstring& user, const std::wstring& password) {
                return m_host.Framework().LogIn(system, user, password);
            };
            return AskForLogin(m_host.Front().MainWindow(), system, logIn) ? S_OK : E_ABORT;
        });
    }

    STDMETHODIMP PromptRestart(BOOL ask, const wchar_t* details, ISysFramework*) noexcept override
    {
        return HostCall([&] {
            const std::wstring system = Target();
            const std::wstring text = (details && *details ? details + std::wstring(L"\n\n") : L"") +
                                      L"The changes take effect when " + system + L" restarts." +
                                      L"\n\nDo you want to restart it now?";
            if (ask && m_host.ShowMessage(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return S_FALSE;

            ThrowIfFailed(Enter("Host.RestartSystem", system));
            m_host.Acknowledge(L"restart " + system);
            return S_OK;
        });
    }

    STDMETHODIMP GetSupportedFunctions(BSTR* permissions) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(permissions);
            ThrowIfFailed(Backends::Calls().EnterQuietly("Host.GetSupportedFunctions"));

            // The module allows nothing on a remote system without a list, so one that enforces none grants them all.
            std::optional<std::wstring> granted = m_host.Framework().Permissions(Target());
            if (!granted && !Remote())
                return E_NOTIMPL;
            result = BstrHolder(granted.value_or(AllPermissions()).c_str()).Detach();
            return S_OK;
        });
    }

    STDMETHODIMP GetLoginTarget(BSTR* address) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(address);
            ThrowIfFailed(Backends::Calls().EnterQuietly("Host.GetLoginTarget"));
            result = BstrHolder(Target().c_str()).Detach();
        });
    }

    // The login value is the state of the connection. A device is absent while that is lost.
    STDMETHODIMP GetLoginValues(INT32* presence, INT32* loginValue) noexcept override
    {
        return HostCall([&] {
            const INT32 state = Remote() ? Remote()->State() : ConnectionState::Available;
            if (presence)
                *presence = state < 0 ? 0 : ItemAttributes(SystemItem().Get()).I32(attr::Presence).value_or(1);
            if (loginValue)
                *loginValue = state;
        });
    }

private:
    static std::wstring AllPermissions()
    {
        using namespace Permission;
        return std::wstring(GetSystemConfiguration) + L'\n' + SetSystemConfiguration + L'\n' + FirmwareUpdate + L'\n';
    }

    CqzComPtr<ISysItem> SystemItem() const { return Query<ISysItem>(&m_device); }

    const RemoteSystem* Remote() const { return m_host.FindRemote(GetSystemName(m_device.Id())); }

    // The device's own system, or the one that guards it.
    std::wstring Target() const
    {
        const WideString key = ItemAttributes(SystemItem().Get()).String(attr::ItemKey).value_or(WideString());
        const std::wstring own = Remote() ? Remote()->Name() : L"";
        const std::wstring name = m_host.Framework().LoginTarget(key.Data()).value_or(own);
        return name.empty() ? SystemAddress::LocalHost : name;
    }

    Host& m_host;
    ItemNode& m_device;
};

} // namespace

void AddLoginService(Host& host)
{
    host.Items().AddServiceSource([&host](ItemNode& node) -> CqzComPtr<IUnknown> {
        if (node.Id().type != ItemType::Device)
            return nullptr;
        if (!host.FindRemote(GetSystemName(node.Id())) &&
            ItemAttributes(Query<ISysItem>(&node).Get()).U32(attr::Kind) != DeviceKind::Network)
        {
            return nullptr;
        }
        return Query<IUnknown>(CreateComObject<LoginService>(host, node));
    });
}

} // namespace standin
