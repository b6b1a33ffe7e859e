#include "devices/item/device_ui.h"
#include "devices/manager/item_readers.h"
#include "framework/diagnostics/guarded_call.h"
#include "qz/pkw/scope_exit.h"

#include <string>

// As in: 2: Voltage Input "Dev1"
WideString CzxDeviceUI::GetDisplayName(WithPosition withPosition)
{
    if (!m_item)
        return GetUnknownText();

    WideString text;
    if (withPosition == WithPosition::Yes && !Attributes().String(attr::ParentLink).value_or(L"").IsEmpty())
    {
        if (const INT32 position = Attributes().I32(attr::Position).value_or(-1); position >= 0)
            text.Append(std::to_wstring(position)).Append(L": ");
    }

    BstrHolder displayName;
    ThrowIfFailed(GetDeviceDisplayName(displayName.Put()));
    text += displayName.View();

    BstrHolder userName;
    if (SUCCEEDED(GetDeviceUserName(userName.Put())) && !userName.View().empty() && userName != displayName)
        text.Append(L" \"").Append(userName.View()).Append(L"\"");
    return text;
}

HRESULT CzxDeviceUI::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(name);
        result = BstrHolder(GetDisplayName(WithPosition::Yes)).Detach();
    });
}

HRESULT CzxDeviceUI::GetDeviceDisplayName(BSTR* name) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(name);
        result = BstrHolder(GetItemDisplayName(m_item.Get(), GetExpertIndex())).Detach();
    });
}

HRESULT CzxDeviceUI::GetDeviceUserName(BSTR* name) noexcept
{
    return HostCall([&] {
        RequireOut(name);
        const INT32 expert = GetExpertIndex();
        if (expert == NoExpert && !Attributes().Bool(attr::CanRename).value_or(false))
            return E_FAIL;

        WideString userName;
        const HRESULT result = GetItemUserName(m_item.Get(), userName, expert == NoExpert ? 0 : expert);
        if (!userName.IsEmpty())
            *name = BstrHolder(userName).Detach();
        return result;
    });
}

HRESULT CzxDeviceUI::GetInitialRenameName(BSTR* name) noexcept
{
    return HostCall([&] {
        RequireOut(name);
        if (HasUixmlCommand(BuiltInCommand::Rename, Announce::Yes))
            return GetDeviceUserName(name);

        const auto plugin = Query<IzxItemUI3>(GetPlugin());
        if (!plugin)
            return CzxDataViewCarrier::GetInitialRenameName(name);
        return GuardedCall("CzxDeviceUI::GetInitialRenameName", {{"plugin", plugin.Get()}},
                           {TraceOut("*renameName", name)}, [&] { return plugin->GetInitialRenameName(name); });
    });
}

HRESULT CzxDeviceUI::SetPendingName(const wchar_t* name) noexcept
{
    return HostCall([&] {
        Require(name);
        BstrHolder current;
        GetInitialRenameName(current.Put());
        if (m_edit.newName || current.View() == name)
            return S_FALSE;

        m_edit.newName = name;
        return S_OK;
    });
}

HRESULT CzxDeviceUI::SetName(BSTR name) noexcept
{
    return HostCall([&] {
        if (!HasUixmlCommand(BuiltInCommand::Rename, Announce::Yes))
        {
            const auto plugin = Query<IzxItemUI>(GetPlugin());
            if (!plugin)
                return CzxDataViewCarrier::SetName(name);
            return GuardedCall("CzxDeviceUI::SetName", {{"plugin", plugin.Get()}, {"name", name}}, {},
                               [&] { return plugin->SetName(name); });
        }

        if (ThrowIfFailed(SetPendingName(name)) == S_FALSE)
            return S_FALSE;

        // However this ends, nothing is left for a later save to commit.
        const qz::pkw::ScopeExit discard([&] { m_edit = {}; });
        m_edit.changes = CreateEditCopy();
        m_edit.appliedName.reset();
        ThrowIfFailed(m_edit.changes->SetStringProperty(attr::UserName, name));
        return SaveWithPrompts(DeviceOperation::SavingSilently);
    });
}
