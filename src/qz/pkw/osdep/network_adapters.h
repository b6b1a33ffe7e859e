#pragma once

#include "qz/pkw/osdep/ip_address.h"
#include "qz/pkw/osdep/shared_library.h"

#include <winsock2.h>

#include <iphlpapi.h>

#include <optional>
#include <vector>

namespace qz::pkw::osdep
{

// The addresses of the Ethernet and wireless adapters in the list, followed by the two loopback addresses.
std::vector<IPAddress> SelectLocalAddresses(const IP_ADAPTER_ADDRESSES* adapters);

// Asks the IP helper library for this computer's adapters. Not thread-safe.
class NetworkAdapters
{
public:
    // Nothing when the query fails.
    std::optional<std::vector<IPAddress>> QueryLocalAddresses();

private:
    SharedLibrary m_library{L"iphlpapi.dll"};
    std::vector<IP_ADAPTER_ADDRESSES> m_buffer; // kept, so that one call is usually enough
};

} // namespace qz::pkw::osdep
