#pragma once

#include "qz/pkw/string.h"

#include <array>
#include <cstdint>
#include <span>

struct sockaddr;

namespace qz::pkw::osdep
{

// An IPv4 or IPv6 address, or none.
class IPAddress
{
public:
    enum class Family : std::uint8_t
    {
        None,
        IPv4,
        IPv6
    };

    static constexpr std::size_t IPv4Size = 4;
    static constexpr std::size_t IPv6Size = 16;

    IPAddress() noexcept = default;

    // These throw InvalidArgument.
    IPAddress(const sockaddr* address, int length);
    explicit IPAddress(const NarrowString& text);
    void SetBytes(std::span<const std::uint8_t> bytes, Family family);

    // The empty text is valid and gives the family None. So does a failure.
    bool TryParse(const NarrowString& text);
    bool TryParse(const WideString& text);

    Family GetFamily() const noexcept { return m_family; }
    std::uint32_t GetScopeId() const noexcept { return m_scopeId; }
    std::span<const std::uint8_t> GetBytes() const noexcept; // in network order
    std::uint32_t GetIPv4() const;                           // in network order; throws InvalidOperation

    bool IsAny() const noexcept;
    bool IsLoopback() const noexcept;

    // -1, 0 or 1, by family and then by bytes. The scope id does not count.
    static int Compare(const IPAddress& left, const IPAddress& right) noexcept;
    bool operator==(const IPAddress& other) const noexcept { return Compare(*this, other) == 0; }

private:
    std::array<std::uint8_t, IPv6Size> m_bytes{};
    std::uint32_t m_scopeId = 0;
    Family m_family = Family::None;
};

} // namespace qz::pkw::osdep
