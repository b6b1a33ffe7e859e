#pragma once

#include "sdk/sys_item.h"

#include <set>

// Takes the excluded attributes out of what a commit would write: all count as unchanged, and the others are written
// again with the values that they have. True when any is left. Failures are thrown.
bool RewriteItemProperties(ISysItemProperties& changes, const std::set<AttributeId>& excluded);
