#pragma once

#include "sdk/shared_resources.h"
#include "standins/host/core/host.h"

#include <memory>

namespace zx::test
{

// How a driver's own plug-in behaves. A test may change it later, on the UI thread.
struct DevicePlugin
{
    std::wstring expert;                  // that it serves; without one it answers no IzxDeviceOverride
    std::optional<int> icon;              // a SharedIcon; without one GetIcon fails
    std::optional<std::wstring> userName; // what a rename starts from and changes; without one both are E_NOTIMPL
    std::wstring helpPath;                // empty for no help
    HRESULT deleteResult = E_NOTIMPL;     // S_OK also unplugs the device
    std::vector<std::pair<GUID, std::wstring>> commands; // of its context menu and toolbar
    CqzComPtr<IUnknown> extension;                       // answers the interfaces that the plug-in itself lacks
};

// Gives every device that is created or renewed from now on such a plug-in, after those added before. Its calls are
// logged as "Plugin.SetName" ("sim New"), "Plugin.Delete" ("sim 0": silently or not) and "Plugin.Execute" ("sim Text").
std::shared_ptr<DevicePlugin> AddDevicePlugin(standin::Host& host, DevicePlugin behaviour);

} // namespace zx::test
