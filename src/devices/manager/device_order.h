#pragma once

#include "devices/manager/device_map.h"

#include <vector>

// Puts siblings in the order of the tree: the computer itself first, then by kind, by position, chassis ahead of other
// devices, and last by the user's name and the product's.
void SortDevicesForDisplay(std::vector<KeyedItem>& devices);
