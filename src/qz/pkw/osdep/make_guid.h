#pragma once

#include "qz/pkw/guid.h"

namespace qz::pkw::osdep
{

// A new GUID from the system. Throws InitializationFailure.
Guid MakeGUID();

} // namespace qz::pkw::osdep
