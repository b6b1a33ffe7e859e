#include "devices/item/device_plugins.h"
#include "devices/item/device_ui.h"
#include "devices/manager/item_readers.h"
#include "framework/diagnostics/guarded_call.h"

#include <algorithm>

using Hallmere::CqzLock;

bool CzxDeviceUI::BindDevicePlugin() noexcept
{
    PluginBinding binding;
    HostCall([&] { binding = FindPluginBinding(); });
    const bool bound = binding.expertIndex != NoExpert;

    // The earlier plug-in is released after the lock.
    const CqzLock lock(m_lock);
    std::swap(m_binding, binding);
    return bound;
}

CzxDeviceUI::PluginBinding CzxDeviceUI::FindPluginBinding()
{
    const DevicePlugins plugins = GetDevicePlugins(*AsUnknown());
    INT32 index = 0;
    for (const WideString& expert : ReadExpertNames(*m_item))
    {
        const auto plugin = std::ranges::find_if(plugins, [&](const auto& each) { return ServesExpert(each, expert); });
        if (plugin != plugins.end())
            return {*plugin, index, expert};

        // UIXML stands in for the first expert's plug-in.
        if (m_uixmlEnabled)
            return {nullptr, 0, expert};
        ++index;
    }
    return {};
}

CqzComPtr<IUnknown> CzxDeviceUI::GetPlugin() const noexcept
{
    const CqzLock lock(m_lock);
    return m_binding.plugin;
}

INT32 CzxDeviceUI::GetExpertIndex() const noexcept
{
    const CqzLock lock(m_lock);
    return m_binding.expertIndex;
}

WideString CzxDeviceUI::GetExpertName() const
{
    const CqzLock lock(m_lock);
    return m_binding.expertName;
}

HRESULT CzxDeviceUI::QueryPlugin(REFIID iid, void** out)
{
    const CqzComPtr<IUnknown> plugin = GetPlugin();
    return plugin ? plugin->QueryInterface(iid, out) : E_NOINTERFACE;
}

bool CzxDeviceUI::HasOwnIcon(IconKind kind) const noexcept
{
    const CqzLock lock(m_lock);
    return m_hasStateIcon && (kind == IconKind::NormalOverlay || kind == IconKind::SelectedOverlay);
}

HRESULT CzxDeviceUI::GetIcon(IconKind kind, HICON* icon) noexcept
{
    return HostCall([&] {
        RequireOut(icon);
        if (const auto plugin = Query<IzxItemUI>(GetPlugin()); plugin && !HasOwnIcon(kind))
        {
            const HRESULT result = GuardedCall("CzxDeviceUI::GetIcon", {{"plugin", plugin.Get()}, {"type", kind}},
                                               {TraceOut("*pIcon", icon)}, [&] { return plugin->GetIcon(kind, icon); });
            if (SUCCEEDED(result))
                return result;
        }
        return CzxDataViewCarrier::GetIcon(kind, icon);
    });
}

HRESULT CzxDeviceUI::GetHelpInfo(HelpType type, BSTR* path, UINT32* context) noexcept
{
    return HostCall([&] {
        RequireOut(path);
        const auto plugin = Query<IzxItemUI>(GetPlugin());
        if (!plugin)
            return CzxDataViewCarrier::GetHelpInfo(type, path, context);
        return GuardedCall("CzxDeviceUI::GetHelpInfo", {{"plugin", plugin.Get()}, {"helpType", type}},
                           {TraceOut("*path", path), TraceOut("*helpContext", context)},
                           [&] { return plugin->GetHelpInfo(type, path, context); });
    });
}
