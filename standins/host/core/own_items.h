#pragma once

#include "sdk/store.h"
#include "standins/host/core/item_node.h"

namespace standin
{

class Host;

// The item UI of an item that the host itself serves: the "Remote Systems" folder, a remote system, an object of the
// store (which is looked up when none is given) or the update service. Answers its non-delegating IUnknown, or null.
CqzComPtr<IUnknown> CreateOwnItemUI(Host& host, ItemNode& node, IzxsObject* object);

// Null when the system's store has no such object.
CqzComPtr<IzxsObject> FindStoreObject(Host& host, std::wstring_view system, const GUID& id);

} // namespace standin
