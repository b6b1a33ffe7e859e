#pragma once

#include "qz/pkw/service_locator.h"
#include "sysitem/system_address.h"

#include <vector>

// The addresses of the documents on a system web server.
namespace qz::wdr::uixml
{

struct WebServerEndpoint
{
    AddressScheme scheme = AddressScheme::None;
    std::uint16_t port = 0;
    SvcLocResult lookupStatus = SvcLocResult::Found; // also when there was no need to ask
};

// Scheme, host and port, without a final slash. Without a port in the address it asks the host's service locator, and
// falls back on the scheme's default port. The endpoint, which may be null, receives what the URL was made of.
NarrowString MakeBaseUrl(const SystemAddress& address, WebServerEndpoint* endpoint = nullptr);

inline constexpr char BindingsPath[] = "/qzsysapi/itembindings";

NarrowString MakeDefinitionsPath(const std::vector<WideString>& names, const WideString& language);

} // namespace qz::wdr::uixml
