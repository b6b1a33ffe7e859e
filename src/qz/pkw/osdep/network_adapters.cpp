#include "qz/pkw/osdep/network_adapters.h"

namespace qz::pkw::osdep
{
namespace
{

constexpr ULONG MacAddressSize = 6;
constexpr ULONG QueryFlags =
    GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_FRIENDLY_NAME;

bool IsPhysical(const IP_ADAPTER_ADDRESSES& adapter) noexcept
{
    return adapter.PhysicalAddressLength == MacAddressSize &&
           (adapter.IfType == IF_TYPE_ETHERNET_CSMACD || adapter.IfType == IF_TYPE_IEEE80211);
}

// Nothing for what names no single host.
std::optional<IPAddress> ToHostAddress(const SOCKET_ADDRESS& socketAddress)
{
    const auto family = socketAddress.lpSockaddr->sa_family;
    if (family != AF_INET && family != AF_INET6)
        return std::nullopt;

    const IPAddress address(socketAddress.lpSockaddr, socketAddress.iSockaddrLength);
    if (address.IsAny() || (family == AF_INET && address.GetIPv4() == INADDR_BROADCAST))
        return std::nullopt;
    return address;
}

} // namespace

std::vector<IPAddress> SelectLocalAddresses(const IP_ADAPTER_ADDRESSES* adapters)
{
    std::vector<IPAddress> addresses;
    for (const auto* adapter = adapters; adapter; adapter = adapter->Next)
    {
        if (!IsPhysical(*adapter))
            continue;
        for (const auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next)
        {
            if (const auto address = ToHostAddress(unicast->Address))
                addresses.push_back(*address);
        }
    }
    addresses.emplace_back("127.0.0.1");
    addresses.emplace_back("::1");
    return addresses;
}

std::optional<std::vector<IPAddress>> NetworkAdapters::QueryLocalAddresses()
{
    const auto getAdapters =
        m_library.GetFunction<decltype(&::GetAdaptersAddresses)>("GetAdaptersAddresses", OnFailure::Quiet);
    if (!getAdapters)
        return std::nullopt;

    constexpr ULONG RecordSize = sizeof(IP_ADAPTER_ADDRESSES);
    ULONG size = m_buffer.size() * RecordSize;
    ULONG result = getAdapters(AF_UNSPEC, QueryFlags, nullptr, m_buffer.data(), &size);
    if (result == ERROR_BUFFER_OVERFLOW && size >= RecordSize)
    {
        m_buffer.resize((size + RecordSize - 1) / RecordSize);
        result = getAdapters(AF_UNSPEC, QueryFlags, nullptr, m_buffer.data(), &size);
    }
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return SelectLocalAddresses(m_buffer.data());
}

} // namespace qz::pkw::osdep
