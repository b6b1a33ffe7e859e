#include "categories/web_server_url.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/delay_load.h"
#include "sdk/remote_system.h"

#include <new>
#include <string>

NarrowString HostFromUrl(const NarrowString& address)
{
    constexpr std::string_view SchemeEnd = "//";

    std::string_view host = address.View();
    if (const std::size_t scheme = host.find(SchemeEnd); scheme != host.npos)
        host.remove_prefix(scheme + SchemeEnd.size());
    return NarrowString(host.substr(0, host.find_first_of(":/")));
}

std::optional<NarrowString> BuildSystemWebServerUrl(const NarrowString& address, const NarrowString& path)
{
    const auto library = qz::pkw::osdep::ProbeDelayImport("zxRmCfg.dll", "zxrcGetSystemWebServerPort");
    if (!library)
        return std::nullopt;

    UINT16 port = 0;
    BstrHolder scheme;
    const HRESULT result = zxrcGetSystemWebServerPort(address.Data(), &port, scheme.Put());
    if (result == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(result))
        return std::nullopt;

    NarrowString url = BstrToNarrowString(scheme);
    url.Append("://").Append(HostFromUrl(address).View()).Append(":").Append(std::to_string(port));
    if (!path.IsEmpty())
        url.Append("/").Append(path.View());
    return url;
}
