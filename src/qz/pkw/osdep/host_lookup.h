#pragma once

#include "qz/pkw/osdep/ip_address.h"

#include <vector>

namespace qz::pkw::osdep
{

// What a host name resolves to. Winsock must be started.
class HostLookup
{
public:
    enum class Flags
    {
        None = 0,
        CanonicalNames = 4
    };

    // Blocks while the name is resolved. Throws NotResolvedException.
    explicit HostLookup(const WideString& name, Flags flags = Flags::None);

    const std::vector<IPAddress>& Addresses() const noexcept { return m_addresses; }
    const std::vector<WideString>& CanonicalNames() const noexcept { return m_canonicalNames; }

private:
    std::vector<IPAddress> m_addresses;
    std::vector<WideString> m_canonicalNames;
};

} // namespace qz::pkw::osdep
