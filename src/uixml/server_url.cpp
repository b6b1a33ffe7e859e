#include "uixml/server_url.h"

#include "qz/pkw/scope_exit.h"

#include <cstdio>
#include <string_view>

namespace qz::wdr::uixml
{

namespace
{

constexpr std::uint16_t DefaultHttpPort = 80;
constexpr std::uint16_t DefaultHttpsPort = 443;

WebServerEndpoint LocateWebServer(const SystemAddress& address)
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
    const SvcLocResult status = SvcLocGetWebServerPort(NarrowString(address.host).Data(), mode, &port, scheme);
    if (status != SvcLocResult::Found)
        return {address.scheme, address.scheme == AddressScheme::Https ? DefaultHttpsPort : DefaultHttpPort, status};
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

NarrowString MakeBaseUrl(const SystemAddress& address, WebServerEndpoint* endpoint)
{
    auto server = address.port == 0 ? LocateWebServer(address) : WebServerEndpoint{address.scheme, address.port};
    if (server.scheme == AddressScheme::None)
        server.scheme = AddressScheme::Http;
    if (endpoint)
        *endpoint = server;
    return NarrowString(address.ToString(server.scheme, server.port));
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
