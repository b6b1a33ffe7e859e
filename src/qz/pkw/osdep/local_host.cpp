#include "qz/pkw/osdep/local_host.h"

#include "qz/pkw/osdep/host_info.h"

namespace qz::pkw::osdep
{
namespace
{

constexpr std::size_t MaxHostLength = 512;

} // namespace

bool IsLocalAddress(const IPAddress& address)
{
    if (address.GetFamily() == IPAddress::Family::None)
        return false;
    return address.IsLoopback() || HostInfo::Instance().IsLocalAddress(address);
}

bool IsLocalHost(const WideString& host)
{
    if (host.IsEmpty() || host.Length() > MaxHostLength)
        return false;
    IPAddress address;
    return address.TryParse(host) ? IsLocalAddress(address) : HostInfo::Instance().IsLocalName(host);
}

} // namespace qz::pkw::osdep
