#include "devices/dialogs/choice_dialogs.h"
#include "devices/item/device_plugins.h"
#include "devices/item/device_ui.h"
#include "framework/diagnostics/guarded_call.h"
#include "framework/provider/host_services.h"
#include "resources/resource_ids.h"
#include "sdk/result_codes.h"
#include "winui/resource_strings.h"

namespace
{

// Each question answers nothing when the user keeps the device.

std::optional<DeleteMode> AskToDelete(const WideString& name)
{
    const WideString caption = LoadText(IDS_DELETE) + L" - " + name;
    if (ShowHostMessage(LoadText(IDS_DELETE_CONFIRM), MB_YESNO | MB_ICONQUESTION, IDNO, caption.Data()) != IDYES)
        return std::nullopt;
    return DeleteMode::Device;
}

std::optional<DeleteMode> AskAboutDependents(const WideString& name)
{
    CzxDeleteDepsDlg dialog(name);
    if (dialog.DoModal(GetHostMainWindow()) != IDOK)
        return std::nullopt;
    return dialog.Mode();
}

// A success is worth a message only when the framework has something to add.
void ShowDeleteResult(const WideString& name, HRESULT result, std::wstring_view detail)
{
    if (SUCCEEDED(result) && detail.empty())
        return;

    WideString text = FormatResourceString(FAILED(result) ? IDS_DELETE_FAILED : IDS_DELETE_SUCCEEDED, {name});
    if (!detail.empty())
        text.Append(L"\n\n").Append(detail);
    ShowHostMessage(text, FAILED(result) ? MB_ICONERROR : MB_ICONINFORMATION);
}

HRESULT DeleteWithPlugin(IzxItemUI& plugin, bool silently)
{
    return GuardedCall("CzxDeviceUI::OnDelete", {{"plugin", &plugin}, {"silently", silently}}, {},
                       [&] { return plugin.Delete(silently); });
}

} // namespace

HRESULT CzxDeviceUI::OnDelete(bool silently)
{
    return HostCall([&] {
        // The host lets go of the item once the manager has dropped the device.
        const CqzComPtr<CzxDeviceUI> self(this);
        const bool builtIn = HasUixmlCommand(BuiltInCommand::Delete, silently ? Announce::No : Announce::Yes);
        const HRESULT result = builtIn ? DeleteDevice(silently) : DeleteThroughPlugins(silently);
        if (result == S_OK)
            m_manager->RemoveDevice(DeviceKey());
        return result;
    });
}

HRESULT CzxDeviceUI::DeleteDevice(bool silently)
{
    const WideString name = GetDisplayName(WithPosition::No);
    BstrHolder detail;
    std::optional<DeleteMode> mode = DeleteMode::Device;
    if (!silently)
    {
        const HRESULT probe = m_framework->DeleteItem(GetBindingKey().Data(), DeleteMode::Probe, nullptr, detail.Put());
        if (FAILED(probe) && probe != SysResult::HasDependents)
        {
            ShowDeleteResult(name, probe, detail.View());
            return probe;
        }

        mode = SUCCEEDED(probe) ? AskToDelete(name) : AskAboutDependents(name);
        if (!mode)
            return S_FALSE;
    }

    BOOL refreshWanted = FALSE;
    const HRESULT result = m_framework->DeleteItem(GetBindingKey().Data(), *mode, &refreshWanted, detail.Put());
    if (!silently)
        ShowDeleteResult(name, result, detail.View());
    if (refreshWanted)
        m_manager->RefreshAll();
    return result;
}

// The first plug-in that handles the delete does the asking, and the rest clean up in silence.
HRESULT CzxDeviceUI::DeleteThroughPlugins(bool silently)
{
    DevicePlugins plugins = GetDevicePlugins(*AsUnknown());
    std::erase_if(plugins, [](const auto& plugin) { return !Query<IzxItemUI>(plugin); });
    OrderPluginsByExpert(plugins, *m_item);

    bool handled = false;
    for (const CqzComPtr<IUnknown>& plugin : plugins)
    {
        const HRESULT result = DeleteWithPlugin(*Query<IzxItemUI>(plugin), silently || handled);
        if (!handled && result != S_OK && result != E_NOTIMPL)
            return result;
        handled = handled || result == S_OK;
    }
    return handled ? S_OK : DeleteUnhandled(silently);
}

// A device that the framework can delete lacks the built-in command while its definition cannot be had. Any other just
// leaves the tree.
HRESULT CzxDeviceUI::DeleteUnhandled(bool silently)
{
    return m_uixmlEnabled && Attributes().Bool(attr::CanDelete).value_or(false) ? DeleteDevice(silently) : S_OK;
}
