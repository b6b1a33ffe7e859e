#pragma once

#include "qz/pkw/string.h"

#include <optional>

// The host in an address, without a scheme before it and a port or path after it.
NarrowString HostFromUrl(const NarrowString& address);

// The address of a page, which may be empty, on a system's web server. Nothing when the remote-configuration library is
// missing or knows no such server.
std::optional<NarrowString> BuildSystemWebServerUrl(const NarrowString& address, const NarrowString& path);
