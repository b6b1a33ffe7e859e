#pragma once

#include "sysitem/system_address.h"

#include <vector>

// The addresses of the documents on a system web server.
namespace qz::wdr::uixml
{

// Scheme, host and port, without a final slash. Without a port in the address it asks the host's service locator, and
// falls back on the scheme's default port.
NarrowString MakeBaseUrl(const SystemAddress& address);

inline constexpr char BindingsPath[] = "/qzsysapi/itembindings";

NarrowString MakeDefinitionsPath(const std::vector<WideString>& names, const WideString& language);

} // namespace qz::wdr::uixml
