#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/item_view.h"

class CzxItemUI;

// The views that items offer. A view holds no reference to its item. Failures are thrown.

// Whether the host asks, with these ViewFlags, for views of the kind that the items have.
bool WantsTabbedViews(UINT32 flags) noexcept;

// A table of the item's children, laid out by the item's IzxTableViewModel.
CqzComPtr<IzxItemView3> CreateTableView(CzxItemUI& owner, const wchar_t* caption);

// The same under the model's title, or under the host's name for table views when the model has none.
// Views with a smaller placement come first.
CqzComPtr<IzxItemView3> CreateTableView(CzxItemUI& owner, IzxTableViewModel& model, INT32 placement = 0);

// "Help": the page that the item names through IzxHelloViewItem2 or IzxHelloViewItem.
CqzComPtr<IzxItemView3> CreateHelpView(CzxItemUI& owner);
