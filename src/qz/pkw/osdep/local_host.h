#pragma once

#include "qz/pkw/osdep/ip_address.h"

namespace qz::pkw::osdep
{

// Whether a name or an address denotes this computer. An unknown name is resolved, which can take long.
bool IsLocalHost(const WideString& host);
bool IsLocalAddress(const IPAddress& address);

} // namespace qz::pkw::osdep
