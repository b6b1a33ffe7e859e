#pragma once

#include "standins/host/core/item_tree.h"

namespace standin
{

// The address of the item's own page of that type, as a browser takes it. Empty when it has none.
std::wstring HelpAddressOf(ItemNode& item, HelpType type);

// What F1 shows: the page of the item or else of its nearest ancestor, for the context before the overview.
std::wstring FindHelpAddress(const TreeItem* place);

} // namespace standin
