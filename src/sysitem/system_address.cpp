#include "sysitem/system_address.h"

#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/osdep/local_host.h"

#include <algorithm>
#include <optional>
#include <string_view>

using namespace qz::pkw;

namespace
{

constexpr std::wstring_view Slashes = L"//";
constexpr std::wstring_view FilePrefix = L"qzsysfile:";
constexpr std::wstring_view HttpPrefix = L"http://";
constexpr std::wstring_view HttpsPrefix = L"https://";

struct Prefix
{
    std::wstring_view text;
    AddressScheme scheme;
    bool countsAsGiven;
};

// The last one matches every text.
constexpr Prefix Prefixes[] = {
    {L"system://", AddressScheme::None, true},     {Slashes, AddressScheme::None, false},
    {HttpPrefix, AddressScheme::Http, true},       {HttpsPrefix, AddressScheme::Https, true},
    {FilePrefix, AddressScheme::SystemFile, true}, {L"", AddressScheme::None, false},
};

std::optional<std::uint16_t> ParsePort(std::wstring_view text)
{
    // The conversion would turn "-1" into 65535.
    if (text.starts_with(L'-') || text.starts_with(L'+'))
        return std::nullopt;
    try
    {
        return osdep::StringToIntegerStrict<wchar_t, std::uint16_t>(text);
    }
    catch (const exception::UnableToConvert&)
    {
        return std::nullopt;
    }
}

bool IsThisMachine(const WideString& host)
{
    try
    {
        return osdep::IsLocalHost(host);
    }
    catch (const exception::Exception&)
    {
        return false;
    }
}

bool ReadFilePath(std::wstring_view path, SystemAddress& address)
{
    if (path.ends_with(Slashes))
        path.remove_suffix(Slashes.size());
    address.kind = AddressKind::SystemFile;
    address.host = WideString(path);
    return !path.empty() && !path.starts_with(Slashes);
}

bool ReadHostAndPort(std::wstring_view host, SystemAddress& address)
{
    const bool hasScheme = address.scheme != AddressScheme::None;
    if (const auto colon = host.rfind(L':'); colon != host.npos)
    {
        const auto port = ParsePort(host.substr(colon + 1));
        if (!port || (*port != 0 && !hasScheme))
            return false;
        address.port = *port;
        host = host.substr(0, colon);
    }
    if (host.find_first_of(L":/,") != host.npos)
        return false;

    if (!host.empty())
        address.host = WideString(host);
    if (hasScheme || !IsThisMachine(address.host))
        address.kind = AddressKind::Remote;
    else
        address.host = SystemAddress::LocalHost;
    return true;
}

} // namespace

SystemAddress SystemAddress::Parse(const WideString& text)
{
    const Prefix& prefix =
        *std::ranges::find_if(Prefixes, [&](const Prefix& each) { return text.View().starts_with(each.text); });
    const std::wstring_view rest = text.View().substr(prefix.text.size());

    SystemAddress address{.scheme = prefix.scheme, .prefixGiven = prefix.countsAsGiven};
    if (prefix.scheme == AddressScheme::SystemFile ? ReadFilePath(rest, address) : ReadHostAndPort(rest, address))
        return address;
    return {.host = text, .kind = AddressKind::Invalid};
}

WideString SystemAddress::ToString(AddressScheme writtenScheme, std::uint16_t writtenPort) const
{
    if (kind == AddressKind::Invalid)
        return host;
    if (kind == AddressKind::SystemFile)
        return WideString(FilePrefix) + host + WideString(Slashes);

    WideString text(writtenScheme == AddressScheme::Http    ? HttpPrefix
                    : writtenScheme == AddressScheme::Https ? HttpsPrefix
                                                            : Slashes);
    text += host;
    if (writtenPort != 0)
        text.Append(L":").Append(osdep::IntegerToString(writtenPort));
    return text;
}

WideString SystemAddress::HostOrEmpty(bool localAsEmpty) const
{
    return localAsEmpty && kind == AddressKind::Local ? WideString() : host;
}
