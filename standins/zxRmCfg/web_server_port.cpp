#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/reg_key.h"
#include "sdk/remote_system.h"

#include <utility>

// Every address gets the web server that is installed on this machine.
HRESULT __cdecl zxrcGetSystemWebServerPort(const char* address, UINT16* port, BSTR* scheme)
{
    using namespace qz::pkw::osdep;
    return HostCall([&] {
        Require(address);
        RequireOut(port);
        RequireOut(scheme);

        const RegKey settings(RegRoot::LocalMachine, L"WebServer");
        const std::uint32_t number = settings.GetRequiredDword(L"Port");
        if (!std::in_range<UINT16>(number))
            return E_FAIL;

        const bool hasScheme =
            ::RegQueryValueExW(settings.Handle(), L"Scheme", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        *scheme = BstrHolder(hasScheme ? settings.GetString(L"Scheme") : WideString(L"http")).Detach();
        *port = static_cast<UINT16>(number);
        return S_OK;
    });
}
