#pragma once

#include "sdk/sys_item.h"

#include <span>
#include <vector>

// For each of the devices of one system, whether it shares its user name with another that it must not share it with.
std::vector<bool> FindNameConflicts(std::span<ISysItem* const> devices);
