#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/ip_address.h"

#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using qz::pkw::exception::InvalidArgument;
using qz::pkw::exception::InvalidOperation;
using qz::pkw::osdep::IPAddress;

std::string Hex(const IPAddress& address)
{
    std::string text;
    for (const std::uint8_t byte : address.GetBytes())
        text += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
    return text;
}

TEST(IPAddress, ParsesBothFamilies)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"192.0.2.255", "c00002ff"},
        {"::", "00000000000000000000000000000000"},
        {"::1", "00000000000000000000000000000001"},
        {"1::", "00010000000000000000000000000000"},
        {"1:2:3:4:5:6:7:aBcD", "0001000200030004000500060007abcd"},
        {"::ffff:10.1.2.3", "00000000000000000000ffff0a010203"},
        {"10.1.2.3::5", "0a010203000000000000000000000005"},
        {"fe80::1%12", "fe800000000000000000000000000001"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Hex(IPAddress(text)), bytes) << text;
    EXPECT_EQ(IPAddress("fe80::1%12").GetScopeId(), 12U);
}

TEST(IPAddress, RefusesMalformedTextAndIsLeftEmpty)
{
    for (const char* text :
         {"localhost", "1.2.3", "1.2.3.256", "1..2.3", "1.2.3.4.5", "192.0.2.-1", "192.0.2.+1", "1:2", "1::2::3",
          "1:2:3:4:5:6:7:8:9", ":1:2:3:4:5:6:7", "::12345", "::-1", "::1.2.3.-4", "fe80::1%", "fe80::1%x", "fe80::1%-1",
          "1:2:3:4:5:6:7:1.2.3.4", "1.1.1.1:1.1.1.1:1.1.1.1::1.1.1.1:1.1.1.1:1.1.1.1:1.1.1.1"})
    {
        IPAddress address("10.0.0.1");
        EXPECT_FALSE(address.TryParse(NarrowString(text))) << text;
        EXPECT_EQ(address, IPAddress()) << text;
    }
    EXPECT_THROW(IPAddress("localhost"), InvalidArgument);
}

TEST(IPAddress, ClassifiesAndOrders)
{
    EXPECT_TRUE(IPAddress("127.8.9.10").IsLoopback());
    EXPECT_TRUE(IPAddress("::1").IsLoopback());
    EXPECT_FALSE(IPAddress("::ffff:127.0.0.1").IsLoopback());
    EXPECT_TRUE(IPAddress("0.0.0.0").IsAny());
    EXPECT_TRUE(IPAddress("::").IsAny());
    EXPECT_FALSE(IPAddress().IsAny());

    EXPECT_EQ(IPAddress::Compare(IPAddress("255.0.0.0"), IPAddress("::")), -1);
    EXPECT_EQ(IPAddress::Compare(IPAddress("128.0.0.0"), IPAddress("127.0.0.1")), 1);
    EXPECT_EQ(IPAddress::Compare(IPAddress("fe80::1%1"), IPAddress("fe80::1%2")), 0);
}

TEST(IPAddress, TakesOnlyWholeSocketAddressesOfKnownFamilies)
{
    sockaddr_in6 storage{};
    const auto* const address = reinterpret_cast<const sockaddr*>(&storage);
    EXPECT_EQ(IPAddress(address, sizeof storage), IPAddress());

    storage.sin6_family = AF_INET6;
    storage.sin6_addr.s6_addr[15] = 1;
    storage.sin6_scope_id = 3;
    EXPECT_TRUE(IPAddress(address, sizeof storage).IsLoopback());
    EXPECT_EQ(IPAddress(address, sizeof storage).GetScopeId(), 3U);
    EXPECT_THROW(IPAddress(address, sizeof storage).GetIPv4(), InvalidOperation);
    EXPECT_THROW(IPAddress(address, sizeof storage - 1), InvalidArgument);

    storage.sin6_family = AF_IPX;
    EXPECT_THROW(IPAddress(address, sizeof storage), InvalidArgument);
}

} // namespace
