#include "qz/pkw/osdep/host_info.h"
#include "qz/pkw/osdep/host_lookup.h"
#include "qz/pkw/osdep/local_host.h"
#include "qz/pkw/osdep/os_exception.h"
#include "standins/machine/redirected_registry.h"

#include <gmock/gmock.h>

namespace
{

using namespace qz::pkw::osdep;

// An adapter with one IPv4 address, as the IP helper library describes it.
struct Adapter : qz::pkw::Noncopyable
{
    Adapter(const char* address, IFTYPE type, ULONG hardwareAddressSize, Adapter* next = nullptr)
    {
        socketAddress.sin_family = AF_INET;
        socketAddress.sin_addr.s_addr = ::inet_addr(address);
        unicast.Address = {reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress};
        record.FirstUnicastAddress = &unicast;
        record.IfType = type;
        record.PhysicalAddressLength = hardwareAddressSize;
        record.Next = next ? &next->record : nullptr;
    }

    sockaddr_in socketAddress{};
    IP_ADAPTER_UNICAST_ADDRESS unicast{};
    IP_ADAPTER_ADDRESSES record{};
};

TEST(LocalHost, KnowsThisComputerByNameAndAddress)
{
    for (const wchar_t* host : {L"LOCALHOST", L"127.0.0.1", L"127.1.2.3", L"::1"})
        EXPECT_TRUE(IsLocalHost(host)) << host;
    for (const wchar_t* host : {L"", L"192.0.2.1", L"127.0.0.-1", L"::ffff:127.0.0.1", L"nowhere.invalid"})
        EXPECT_FALSE(IsLocalHost(host)) << host;
    EXPECT_TRUE(IsLocalHost(GetLocalHostName()));

    // Leading zeros make a loopback address of any length.
    EXPECT_TRUE(IsLocalHost(WideString(503, L'0') + L"127.0.0.1"));
    EXPECT_FALSE(IsLocalHost(WideString(504, L'0') + L"127.0.0.1"));
}

TEST(LocalHost, TakesTheConfiguredNameAndNamesThatResolveToItself)
{
    const RedirectedRegistry registry;
    registry.SetString(L"Software\\Qzarnel\\Ostrel", L"MachineName", L"bench-7.invalid");
    HostInfo host;

    EXPECT_EQ(GetLocalHostName().View(), L"bench-7.invalid");
    EXPECT_TRUE(host.IsLocalName(L"BENCH-7.invalid"));
    EXPECT_TRUE(host.IsLocalName(L"127.0.0.9"));
    EXPECT_FALSE(host.IsLocalName(L"192.0.2.1"));
    EXPECT_FALSE(HostInfo(StartSockets::No).IsLocalName(L"127.0.0.9"));
    EXPECT_THROW(HostLookup(L"nowhere.invalid"), NotResolvedException);
}

TEST(LocalHost, CountsOnlyEthernetAndWirelessAdapters)
{
    Adapter unconfigured("0.0.0.0", IF_TYPE_ETHERNET_CSMACD, 6);
    Adapter broadcast("255.255.255.255", IF_TYPE_ETHERNET_CSMACD, 6, &unconfigured);
    Adapter wireless("192.0.2.4", IF_TYPE_IEEE80211, 6, &broadcast);
    Adapter tunnel("192.0.2.3", IF_TYPE_TUNNEL, 6, &wireless);
    Adapter odd("192.0.2.2", IF_TYPE_ETHERNET_CSMACD, 8, &tunnel);
    const Adapter ethernet("192.0.2.1", IF_TYPE_ETHERNET_CSMACD, 6, &odd);

    EXPECT_THAT(
        SelectLocalAddresses(&ethernet.record),
        testing::ElementsAre(IPAddress("192.0.2.1"), IPAddress("192.0.2.4"), IPAddress("127.0.0.1"), IPAddress("::1")));
    EXPECT_TRUE(NetworkAdapters().QueryLocalAddresses());
}

} // namespace
