#pragma once

#include "framework/com/guid_order.h"

#include <set>

using CategorySet = std::set<GUID, GuidLess>;

// What this installation shows. Neither set holds GUID_NULL.
struct CategorySelection
{
    CategorySet supported; // may be bound and listed
    CategorySet createNew; // offer "Create New..."
};

// Decided at the first call, from the registry, the host's category sources and the store, and never changed. Any
// thread may call it.
const CategorySelection& GetCategorySelection();

// Lets go of the store that the decision opened, which is kept meanwhile because the categories are about to ask it.
void ReleaseCachedConfiguration() noexcept;
