#pragma once

#include "standins/host/core/item_node.h"

namespace standin
{

// The item offers a format.
bool CanCopy(ItemNode& item);

// Replaces what the clipboard holds with every format that the item renders. False, with the clipboard as it was, when
// the item renders none or the clipboard is in use.
bool CopyToClipboard(ItemNode& item, HWND owner);

} // namespace standin
