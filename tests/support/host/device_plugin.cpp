#include "tests/support/host/device_plugin.h"

#include "sdk/item_ids.h"
#include "standins/host/core/plain_item_ui.h"
#include "sysitem/item_attributes.h"

#include <algorithm>

namespace zx::test
{
namespace
{

class PluginUI : public standin::PlainItemUI, public IzxDeviceOverride
{
public:
    PluginUI(standin::Host& host, standin::ItemNode& device, std::shared_ptr<DevicePlugin> behaviour)
        : m_host(host), m_device(device), m_behaviour(std::move(behaviour))
    {
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        if (iid == __uuidof(IzxDeviceOverride) && !m_behaviour->expert.empty())
        {
            AddRef();
            *out = static_cast<IzxDeviceOverride*>(this);
            return S_OK;
        }
        const HRESULT result = InternalQueryInterface(static_cast<PlainItemUI&>(*this), GetInterfaceMap(), iid, out);
        return FAILED(result) && m_behaviour->extension ? m_behaviour->extension->QueryInterface(iid, out) : result;
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept override { return InternalAddRef(); }

    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        const ULONG count = ReleaseRef();
        if (count == 0)
            delete this;
        return count;
    }

    STDMETHODIMP GetOverrideString(BSTR* expertName) noexcept override
    {
        return HandOut(m_behaviour->expert, expertName);
    }

    STDMETHODIMP GetInitialRenameName(BSTR* name) noexcept override
    {
        return m_behaviour->userName ? HandOut(*m_behaviour->userName, name) : E_NOTIMPL;
    }

    STDMETHODIMP SetName(BSTR name) noexcept override
    {
        return HostCall([&] {
            Enter("Plugin.SetName", name);
            if (!m_behaviour->userName)
                return E_NOTIMPL;
            m_behaviour->userName = name;
            return S_OK;
        });
    }

    STDMETHODIMP GetIcon(IconKind, HICON* icon) noexcept override
    {
        return HostCall([&] {
            RequireOut(icon) = m_behaviour->icon ? standin::LoadSharedIcon(*m_behaviour->icon) : nullptr;
            return *icon ? S_OK : E_FAIL;
        });
    }

    STDMETHODIMP GetHelpInfo(HelpType, BSTR* path, UINT32* context) noexcept override
    {
        return HostCall([&] {
            RequireOut(context);
            RequireOut(path);
            return m_behaviour->helpPath.empty() ? E_NOTIMPL : HandOut(m_behaviour->helpPath, path);
        });
    }

    STDMETHODIMP Delete(BOOL silently) noexcept override
    {
        return HostCall([&] {
            Enter("Plugin.Delete", std::to_wstring(silently));
            if (m_behaviour->deleteResult == S_OK)
                Unplug();
            return m_behaviour->deleteResult;
        });
    }

    STDMETHODIMP FillPopupMenu(UINT32, IzxHostItemSink* sink) noexcept override
    {
        return HostCall([&] {
            for (const auto& [guid, label] : m_behaviour->commands)
            {
                const BstrHolder text(label.c_str());
                const MenuItemRecord record{.mask = MenuItemMask::Always | MenuItemMask::Command | MenuItemMask::Text,
                                            .command = {guid},
                                            .text = text.Get(),
                                            .kind = MenuItemRecord::CommandKind};
                ThrowIfFailed(Require(sink).AddMenuItem(&record));
            }
        });
    }

    STDMETHODIMP FillToolbar(UINT32 flags, IzxHostItemSink* sink) noexcept override
    {
        return FillPopupMenu(flags, sink);
    }

    STDMETHODIMP ExecuteCommand(GUID command, INT32) noexcept override
    {
        return HostCall([&] {
            const auto& commands = m_behaviour->commands;
            const auto found = std::ranges::find(commands, command, [](const auto& entry) { return entry.first; });
            if (found == commands.end())
                return S_FALSE;
            Enter("Plugin.Execute", found->second);
            return S_OK;
        });
    }

private:
    virtual ~PluginUI() = default;

    static HRESULT HandOut(const std::wstring& text, BSTR* out) noexcept
    {
        return HostCall([&] {
            auto& result = RequireOut(out);
            result = BstrHolder(text.c_str()).Detach();
        });
    }

    void Enter(std::string_view call, const std::wstring& argument) const
    {
        ThrowIfFailed(standin::Backends::Calls().Enter(call, m_behaviour->expert + L' ' + argument).result);
    }

    // A driver removes its own entry for the device.
    void Unplug() const
    {
        const auto item = Query<ISysItem>(&m_device);
        const ItemAttributes attributes(item.Get());
        for (INT32 i = 0; i < attributes.I32(attr::ExpertCount).value_or(0); ++i)
        {
            if (attributes.String(attr::ExpertName + i).value().View() == m_behaviour->expert)
            {
                m_host.Framework().Unplug({m_behaviour->expert, attributes.String(attr::ExpertValue + i).value().Data(),
                                           std::wstring(GetSystemName(m_device.Id()))},
                                          standin::Announce::No);
            }
        }
    }

    standin::Host& m_host;
    standin::ItemNode& m_device;
    const std::shared_ptr<DevicePlugin> m_behaviour;
};

} // namespace

std::shared_ptr<DevicePlugin> AddDevicePlugin(standin::Host& host, DevicePlugin behaviour)
{
    auto shared = std::make_shared<DevicePlugin>(std::move(behaviour));
    host.Items().AddPluginSource([&host, shared](standin::ItemNode& node) -> CqzComPtr<IUnknown> {
        if (node.Id().type != ItemType::Device)
            return nullptr;
        return static_cast<IzxItemUI*>(new PluginUI(host, node, shared));
    });
    return shared;
}

} // namespace zx::test
