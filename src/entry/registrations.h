#pragma once

#include "framework/registry/item_info_registry.h"

#include <optional>

// The item UI classes of this module. Built on first use.
const ItemInfoRegistry& GetItemInfoRegistry();

// The string that names an item type. No type has one before the registry is built.
std::optional<int> FindItemTypeName(const GUID& type) noexcept;
