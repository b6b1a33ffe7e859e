#include "qz/pkw/osdep/host_info.h"

#include "qz/pkw/ini_reader.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/host_lookup.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/reg_key.h"
#include "qz/pkw/tokenizer.h"

#include <algorithm>
#include <array>

namespace qz::pkw::osdep
{
namespace
{

constexpr std::uint32_t DefaultCacheTimeoutSeconds = 10;
constexpr std::size_t MaxForeignNames = 50;
constexpr std::size_t HostNameSize = 261;
constexpr wchar_t LoopbackName[] = L"localhost";

template <class Container>
bool Contains(const Container& container, const typename Container::value_type& value)
{
    return std::find(container.begin(), container.end(), value) != container.end();
}

AbsTime ReadCacheTimeout() noexcept
{
    IniDocument settings;
    std::uint32_t seconds = DefaultCacheTimeoutSeconds;
    if (IniLoadFile(settings, "ostrel.ini") == IniLoadResult::Loaded)
        IniGetInteger(settings, "Shared", "LocalAdapterCacheTimeoutSeconds", seconds);
    return AbsTime(Fixed128(seconds));
}

std::optional<WideString> ConfiguredMachineName()
{
    return ReadMachineSetting(L"Ostrel", L"MachineName");
}

std::optional<WideString> SocketHostName()
{
    std::array<char, HostNameSize> name{};
    if (::gethostname(name.data(), name.size()) != 0)
        return std::nullopt;
    return WideString(name.data());
}

std::optional<WideString> ComputerName()
{
    std::array<char, MAX_COMPUTERNAME_LENGTH + 1> name{};
    DWORD size = name.size();
    if (!::GetComputerNameA(name.data(), &size))
        return std::nullopt;
    return WideString(name.data());
}

} // namespace

HostInfo::HostInfo(StartSockets startSockets) : m_cacheTimeout(ReadCacheTimeout())
{
    if (startSockets == StartSockets::Yes)
    {
        m_sockets.emplace();
        AddResolvedHostName();
    }
    AddLocalName(LoopbackName);
    AddLocalName(ConfiguredMachineName());
    AddLocalName(SocketHostName());
    AddLocalName(ComputerName());
}

HostInfo& HostInfo::Instance(StartSockets startSockets)
{
    static HostInfo instance(startSockets);
    return instance;
}

// The addresses stand in for the adapters' until those have been queried with success.
void HostInfo::AddResolvedHostName()
{
    try
    {
        const HostLookup lookup(GetLocalHostName(), HostLookup::Flags::CanonicalNames);
        for (const IPAddress& address : lookup.Addresses())
        {
            if (!address.GetBytes().empty() && !address.IsAny() && !address.IsLoopback() &&
                !Contains(m_addresses, address))
                m_addresses.push_back(address);
        }
        for (const WideString& name : lookup.CanonicalNames())
            AddLocalName(name);
    }
    catch (const NotResolvedException&)
    {
        // The computer is not known to any name service.
    }
}

void HostInfo::AddLocalName(const std::optional<WideString>& name)
{
    if (name && !Contains(m_localNames, *name))
        m_localNames.push_back(*name);
}

bool HostInfo::IsLocalName(const WideString& name)
{
    const CriticalSectionGuard guard(m_lock);
    if (Contains(m_localNames, name))
        return true;
    if (Contains(m_foreignNames, name))
        return false;

    if (m_sockets && ResolvesToLocalAddress(name))
    {
        m_localNames.push_back(name);
        return true;
    }
    if (m_foreignNames.size() == MaxForeignNames)
        m_foreignNames.pop_front();
    m_foreignNames.push_back(name);
    return false;
}

bool HostInfo::ResolvesToLocalAddress(const WideString& name)
{
    try
    {
        return std::ranges::any_of(HostLookup(name).Addresses(),
                                   [this](const IPAddress& address) { return IsLocalAddress(address); });
    }
    catch (const NotResolvedException&)
    {
        return false;
    }
}

bool HostInfo::IsLocalAddress(const IPAddress& address)
{
    if (address.IsLoopback())
        return true;

    const CriticalSectionGuard guard(m_lock);
    if (m_sockets)
        RefreshAdapters();
    return Contains(m_addresses, address);
}

void HostInfo::RefreshAdapters()
{
    // The clock may have been set back.
    const AbsTime now = GetCurrentAbsTime();
    if (m_lastRefresh.IsSet() && std::max(now - m_lastRefresh, m_lastRefresh - now) <= m_cacheTimeout)
        return;

    if (auto addresses = m_adapters.QueryLocalAddresses())
    {
        m_addresses = std::move(*addresses);
        m_lastRefresh = now;
    }
}

WideString GetLocalHostName()
{
    if (auto configured = ConfiguredMachineName())
        return std::move(*configured);

    std::optional<WideString> name = SocketHostName();
    if (!name)
        name = ComputerName();
    Tokenizer<WideString> words(name.value_or(WideString()), L" \t");
    return words.HasMoreTokens() ? words.NextToken() : LoopbackName;
}

} // namespace qz::pkw::osdep
