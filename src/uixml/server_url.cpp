#include "uixml/server_url.h"

#include "qz/pkw/scope_exit.h"
#include "qz/pkw/service_locator.h"

#include <cstdio>
#include <string_view>

namespace qz::wdr::uixml
{

namespace
{

constexpr std::uint16_t DefaultHttpPort = 80;
constexpr std::uint16_t DefaultHttpsPort = 443;

struct Endpoint
{
    AddressScheme scheme;
    std::uint16_t port;
};

Endpoint LocateWebServer(const SystemAddress& address)
{
    const bool started = SvcLocSocketsStartup();
    const pkw::ScopeExit cleanUp([started] {
        if (started)
            SvcLocSocketsCleanup();
    });

    const SvcLocMode mode = address.scheme == AddressScheme::Http    ? SvcLocMode::HttpOnly
                            : address.scheme == AddressScheme::Https ? SvcLocMode::HttpsOnly
                                                                     : SvcLocMode::PreferHttp;
    std::uint16_t port = 0;
    char scheme[SvcLocSchemeSize] = {};
    if (SvcLocGetWebServerPort(NarrowString(address.host).Data(), mode, &port, scheme) != SvcLocResult::Found)
        return {address.scheme, address.scheme == AddressScheme::Https ? DefaultHttpsPort : DefaultHttpPort};
    return {std::string_view(scheme) == "https" ? AddressScheme::Https : AddressScheme::Http, port};
}

// The names come from the bindings document, and must not be able to add to the query.
NarrowString PercentEncode(const WideString& text)
{
    constexpr std::string_view Unreserved = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    NarrowString encoded;
    for (const char byte : Utf8String(text))
    {
        char piece[sizeof "%FF"] = {byte};
        if (Unreserved.find(byte) == Unreserved.npos)
            std::snprintf(piece, sizeof piece, "%%%02X", static_cast<unsigned char>(byte));
        encoded += piece;
    }
    return encoded;
}

} // namespace

NarrowString MakeBaseUrl(const SystemAddress& address)
{
    const auto [scheme, port] = address.port == 0 ? LocateWebServer(address) : Endpoint{address.scheme, address.port};
    return NarrowString(address.ToString(scheme == AddressScheme::None ? AddressScheme::Http : scheme, port));
}

NarrowString MakeDefinitionsPath(const std::vector<WideString>& names, const WideString& language)
{
    NarrowString path = "/qzsysapi/itemdefs?items=";
    for (const WideString& name : names)
    {
        if (&name != &names.front())
            path += ',';
        path += PercentEncode(name);
    }
    return path + "&loc=" + PercentEncode(language);
}

} // namespace qz::wdr::uixml
