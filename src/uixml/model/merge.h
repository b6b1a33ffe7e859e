#pragma once

#include "uixml/model/item_definition.h"

namespace qz::wdr::uixml
{

// One definition for an item out of all that are bound to it: elements with the same id appear once, the heavier
// declaration wins, and groups and their children are in presentation order. The bases are shared, never changed.
IntrusivePtr<ItemDefinition> MergeItemDefinitions(const PointerList<ItemDefinition>& bases, ISysItemProperties* item);

} // namespace qz::wdr::uixml
