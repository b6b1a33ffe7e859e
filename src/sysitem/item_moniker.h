#pragma once

#include "qz/pkw/wide_string_vector.h"
#include "sysitem/system_address.h"

#include <windows.h>

// An item moniker is "address/id,id/value,value": a system, some experts, and the item's value within each of them.
// Every failure is the malformed-moniker result, and may leave partial results in the outs.

HRESULT MonikerBuild(const SystemAddress& address, const WideString& id, const WideString& value, WideString& moniker);

HRESULT MonikerBuildLists(const SystemAddress& address, const qz::pkw::WideStringVector& ids,
                          const qz::pkw::WideStringVector& values, WideString& moniker);

// Without a values list, a moniker may stop after its address or its ids.
HRESULT MonikerParse(const WideString& moniker, SystemAddress& address, qz::pkw::WideStringVector& ids,
                     qz::pkw::WideStringVector* values);
