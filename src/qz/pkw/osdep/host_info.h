#pragma once

#include "qz/pkw/abs_time.h"
#include "qz/pkw/osdep/critical_section.h"
#include "qz/pkw/osdep/network_adapters.h"
#include "qz/pkw/osdep/socket_init.h"

#include <deque>

namespace qz::pkw::osdep
{

// What is known of this computer's names and addresses. Thread-safe: a slow name resolution holds up all callers.
class HostInfo : Noncopyable
{
public:
    HostInfo();

    static HostInfo& Instance();

    bool IsLocalName(const WideString& name);
    bool IsLocalAddress(const IPAddress& address);

private:
    void AddResolvedHostName();
    void AddLocalName(const std::optional<WideString>& name);
    bool ResolvesToLocalAddress(const WideString& name);
    void RefreshAdapters();

    const SocketInit m_sockets;
    const AbsTime m_cacheTimeout;

    // Guards the members that follow.
    CriticalSection m_lock;
    NetworkAdapters m_adapters;
    AbsTime m_lastRefresh = AbsTime::Unset();
    std::vector<IPAddress> m_addresses;
    std::vector<WideString> m_localNames;
    std::deque<WideString> m_foreignNames; // oldest first
};

} // namespace qz::pkw::osdep
