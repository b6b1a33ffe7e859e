#include "devices/item/device_plugins.h"

#include "devices/manager/item_readers.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "sdk/host.h"
#include "sdk/item_ui.h"

DevicePlugins GetDevicePlugins(IUnknown& node)
{
    const auto service = Query<IzxHostNode>(&node);
    if (!service)
        ThrowHResult(E_NOINTERFACE);

    CqzComPtr<IEnumUnknown> enumerator;
    ThrowIfFailed(service->EnumPlugins(enumerator.Put()));

    DevicePlugins plugins;
    ULONG fetched = 0;
    for (CqzComPtr<IUnknown> plugin; enumerator && enumerator->Next(1, plugin.Put(), &fetched) == S_OK;)
        plugins.push_back(plugin);
    return plugins;
}

bool ServesExpert(const CqzComPtr<IUnknown>& plugin, const WideString& expertName)
{
    const auto deviceOverride = Query<IzxDeviceOverride>(plugin);
    BstrHolder served;
    return deviceOverride && SUCCEEDED(deviceOverride->GetOverrideString(served.Put())) &&
           served.View() == expertName.View();
}

void OrderPluginsByExpert(DevicePlugins& plugins, ISysItem& item)
{
    // Those in front of this have their place, also when their expert comes up again.
    auto unplaced = plugins.begin();
    for (const WideString& expert : ReadExpertNames(item))
    {
        for (auto plugin = unplaced; plugin != plugins.end(); ++plugin)
        {
            if (ServesExpert(*plugin, expert))
                std::iter_swap(unplaced++, plugin);
        }
    }
}
