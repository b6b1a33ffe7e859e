#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/string.h"
#include "sdk/sys_item.h"

#include <vector>

// The host's device plug-ins: further item UIs on a device's node, each of which serves one expert. A plug-in is kept
// by the IUnknown that the host hands out, since its other interfaces may delegate to the node. Failures are thrown.
using DevicePlugins = std::vector<CqzComPtr<IUnknown>>;

DevicePlugins GetDevicePlugins(IUnknown& node);

// The names are compared exactly.
bool ServesExpert(const CqzComPtr<IUnknown>& plugin, const WideString& expertName);

// Moves the plug-ins of the item's experts to the front, in the order of the experts.
void OrderPluginsByExpert(DevicePlugins& plugins, ISysItem& item);
