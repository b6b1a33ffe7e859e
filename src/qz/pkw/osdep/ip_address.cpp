#include "qz/pkw/osdep/ip_address.h"

#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/tokenizer.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace qz::pkw::osdep
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t LoopbackNetwork = 127;
constexpr std::size_t MaxGroupDigits = 4;
constexpr std::size_t MinIPv6Parts = 3;
constexpr std::size_t MaxIPv6Parts = 8;

// The parsing functions throw UnableToConvert for a text that is no address.
void RequireValid(bool valid)
{
    if (!valid)
        Throw(exception::UnableToConvert());
}

std::vector<NarrowString> Split(const NarrowString& text, const char* separator)
{
    std::vector<NarrowString> parts;
    for (Tokenizer<NarrowString> tokens(text, separator, EmptyTokens::Keep); tokens.HasMoreTokens();)
        parts.push_back(tokens.NextToken());
    return parts;
}

// The converters take a sign and wrap around, which would make "-1" the part 255.
template <class T>
T ParseNumber(const NarrowString& text, unsigned radix)
{
    RequireValid(text.FindFirstOf("+-") == NarrowString::npos);
    return StringToIntegerStrict<char, T>(text, radix);
}

void ParseIPv4(const NarrowString& text, Bytes& bytes)
{
    const std::vector<NarrowString> parts = Split(text, ".");
    RequireValid(parts.size() == IPAddress::IPv4Size);
    for (const NarrowString& part : parts)
        bytes.push_back(ParseNumber<std::uint8_t>(part, Decimal));
}

void ParseIPv6(const NarrowString& text, Bytes& bytes)
{
    const std::vector<NarrowString> parts = Split(text, ":");
    RequireValid(parts.size() >= MinIPv6Parts && parts.size() <= MaxIPv6Parts);

    std::optional<std::ptrdiff_t> gap; // where "::" stands
    for (const NarrowString& part : parts)
    {
        if (part.Length() > MaxGroupDigits)
        {
            ParseIPv4(part, bytes);
        }
        else if (!part.IsEmpty())
        {
            const auto group = ParseNumber<std::uint16_t>(part, Hexadecimal);
            bytes.push_back(static_cast<std::uint8_t>(group >> CHAR_BIT));
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
        else if (&part != &parts.front() && &part != &parts.back())
        {
            RequireValid(!gap);
            gap = std::ssize(bytes);
        }
    }

    if (gap && bytes.size() < IPAddress::IPv6Size)
        bytes.insert(bytes.begin() + *gap, IPAddress::IPv6Size - bytes.size(), 0);
    RequireValid(bytes.size() == IPAddress::IPv6Size);
}

template <class SocketAddress>
SocketAddress CopySocketAddress(const sockaddr* address, int length)
{
    SocketAddress copy{};
    if (length < static_cast<int>(sizeof copy))
        Throw(exception::InvalidArgument());
    std::memcpy(&copy, address, sizeof copy);
    return copy;
}

bool AreZero(std::span<const std::uint8_t> bytes) noexcept
{
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

IPAddress::IPAddress(const sockaddr* address, int length)
{
    // The resolver's records need not be aligned.
    ADDRESS_FAMILY family = AF_UNSPEC;
    std::memcpy(&family, address, sizeof family);

    if (family == AF_INET)
    {
        const auto ipv4 = CopySocketAddress<sockaddr_in>(address, length);
        SetBytes({&ipv4.sin_addr.s_net, IPv4Size}, Family::IPv4);
    }
    else if (family == AF_INET6)
    {
        const auto ipv6 = CopySocketAddress<sockaddr_in6>(address, length);
        SetBytes(ipv6.sin6_addr.s6_addr, Family::IPv6);
        m_scopeId = ipv6.sin6_scope_id;
    }
    else if (family != AF_UNSPEC)
    {
        Throw(exception::InvalidArgument());
    }
}

IPAddress::IPAddress(const NarrowString& text)
{
    if (!TryParse(text))
        Throw(exception::InvalidArgument());
}

void IPAddress::SetBytes(std::span<const std::uint8_t> bytes, Family family)
{
    if (!(family == Family::IPv4 && bytes.size() == IPv4Size) && !(family == Family::IPv6 && bytes.size() == IPv6Size))
        Throw(exception::InvalidArgument());

    IPAddress address;
    address.m_family = family;
    std::ranges::copy(bytes, address.m_bytes.begin());
    *this = address;
}

bool IPAddress::TryParse(const NarrowString& text)
{
    *this = {};
    try
    {
        Bytes bytes;
        if (text.FindChar(':') != NarrowString::npos)
        {
            const std::size_t percent = text.FindLastChar('%');
            const auto scopeId =
                percent == NarrowString::npos ? 0 : ParseNumber<std::uint32_t>(text.SubString(percent + 1), Decimal);
            ParseIPv6(text.SubString(0, percent), bytes);
            SetBytes(bytes, Family::IPv6);
            m_scopeId = scopeId;
        }
        else if (text.FindChar('.') != NarrowString::npos)
        {
            ParseIPv4(text, bytes);
            SetBytes(bytes, Family::IPv4);
        }
        return text.IsEmpty() || m_family != Family::None;
    }
    catch (const exception::UnableToConvert&)
    {
        return false;
    }
}

bool IPAddress::TryParse(const WideString& text)
{
    return TryParse(NarrowString(text));
}

std::span<const std::uint8_t> IPAddress::GetBytes() const noexcept
{
    if (m_family == Family::None)
        return {};
    return std::span(m_bytes).first(m_family == Family::IPv4 ? IPv4Size : IPv6Size);
}

std::uint32_t IPAddress::GetIPv4() const
{
    if (m_family != Family::IPv4)
        Throw(exception::InvalidOperation());
    std::uint32_t value = 0;
    std::memcpy(&value, m_bytes.data(), sizeof value);
    return value;
}

bool IPAddress::IsAny() const noexcept
{
    return m_family != Family::None && AreZero(m_bytes);
}

bool IPAddress::IsLoopback() const noexcept
{
    if (m_family == Family::IPv4)
        return m_bytes.front() == LoopbackNetwork;
    return m_bytes.back() == 1 && AreZero(std::span(m_bytes).first(IPv6Size - 1));
}

int IPAddress::Compare(const IPAddress& left, const IPAddress& right) noexcept
{
    // The bytes that a family does not use are zero.
    const auto order = std::tie(left.m_family, left.m_bytes) <=> std::tie(right.m_family, right.m_bytes);
    if (std::is_eq(order))
        return 0;
    return std::is_lt(order) ? -1 : 1;
}

} // namespace qz::pkw::osdep
