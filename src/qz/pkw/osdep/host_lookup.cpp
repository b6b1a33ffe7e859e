#include "qz/pkw/osdep/host_lookup.h"

#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/shared_library.h"
#include "qz/pkw/scope_exit.h"

#include <ws2tcpip.h>

#include <cstring>

namespace qz::pkw::osdep
{
namespace
{

// Winsock 2's address functions, each null when the system lacks it.
struct Ws2Functions
{
    using GetAddressInfo = int(WSAAPI*)(const char*, const char*, const addrinfo*, addrinfo**);
    using FreeAddressInfo = void(WSAAPI*)(addrinfo*);

    SharedLibrary library{L"ws2_32.dll"};
    GetAddressInfo getAddressInfo = library.GetFunction<GetAddressInfo>("getaddrinfo", OnFailure::Quiet);
    FreeAddressInfo freeAddressInfo = library.GetFunction<FreeAddressInfo>("freeaddrinfo", OnFailure::Quiet);
};

} // namespace

HostLookup::HostLookup(const WideString& name, Flags flags)
{
    static const Ws2Functions ws2;

    const addrinfo hints{.ai_flags = flags == Flags::CanonicalNames ? AI_CANONNAME : 0, .ai_family = AF_UNSPEC};
    addrinfo* results = nullptr;
    if (!ws2.getAddressInfo || !ws2.freeAddressInfo ||
        ws2.getAddressInfo(NarrowString(name).Data(), nullptr, &hints, &results) != 0)
        Throw(NotResolvedException());
    const ScopeExit freeResults([&] { ws2.freeAddressInfo(results); });

    addrinfo entry{};
    for (const void* next = results; next; next = entry.ai_next)
    {
        // Wine packs the records without aligning them.
        std::memcpy(&entry, next, sizeof entry);
        if (entry.ai_canonname)
            m_canonicalNames.emplace_back(entry.ai_canonname);
        try
        {
            m_addresses.emplace_back(entry.ai_addr, static_cast<int>(entry.ai_addrlen));
        }
        catch (const exception::InvalidArgument&)
        {
            // An address of some other protocol.
        }
    }
}

} // namespace qz::pkw::osdep
