#pragma once

#include "qz/pkw/abs_time.h"
#include "qz/pkw/osdep/critical_section.h"
#include "qz/pkw/osdep/network_adapters.h"
#include "qz/pkw/osdep/socket_init.h"

#include <deque>

namespace qz::pkw::osdep
{

// Without sockets, no name is resolved and no adapter is asked for.
enum class StartSockets
{
    No,
    Yes
};

// What is known of this computer's names and addresses. Thread-safe: a slow name resolution holds up all callers.
class HostInfo : Noncopyable
{
public:
    explicit HostInfo(StartSockets startSockets = StartSockets::Yes);

    // The first call decides about the sockets.
    static HostInfo& Instance(StartSockets startSockets = StartSockets::Yes);

    bool IsLocalName(const WideString& name);
    bool IsLocalAddress(const IPAddress& address);

private:
    void AddResolvedHostName();
    void AddLocalName(const std::optional<WideString>& name);
    bool ResolvesToLocalAddress(const WideString& name);
    void RefreshAdapters();

    std::optional<SocketInit> m_sockets;
    const AbsTime m_cacheTimeout;

    // Guards the members that follow.
    CriticalSection m_lock;
    NetworkAdapters m_adapters;
    AbsTime m_lastRefresh = AbsTime::Unset();
    std::vector<IPAddress> m_addresses;
    std::vector<WideString> m_localNames;
    std::deque<WideString> m_foreignNames; // oldest first
};

// The configured machine name, else the first word of the host name or of the computer name, else "localhost".
WideString GetLocalHostName();

} // namespace qz::pkw::osdep
