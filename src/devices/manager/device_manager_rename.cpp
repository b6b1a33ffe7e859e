#include "devices/manager/device_manager.h"
#include "framework/provider/host_services.h"
#include "resources/resource_ids.h"
#include "sdk/result_codes.h"
#include "sysitem/item_attributes.h"
#include "sysitem/item_moniker.h"
#include "winui/resource_strings.h"

namespace
{

int Ask(UINT question, UINT buttons, int fallback)
{
    return ShowHostMessage(LoadStringResource(question), buttons | MB_ICONQUESTION, fallback,
                           LoadStringResource(IDS_RENAME).Data());
}

// Each answers the RenameFlags with which to go on, or nothing when the user declines.

std::optional<UINT32> ConfirmNameInUse()
{
    if (Ask(IDS_RENAME_NAME_IN_USE, MB_YESNO, IDNO) == IDNO)
        return std::nullopt;
    return RenameFlags::AllowNameInUse;
}

std::optional<UINT32> ConfirmUpdateReferences()
{
    const int answer = Ask(IDS_RENAME_UPDATE_REFERENCES, MB_YESNOCANCEL, IDCANCEL);
    if (answer == IDCANCEL)
        return std::nullopt;
    return RenameFlags::AllowReferences | (answer == IDYES ? RenameFlags::UpdateReferences : 0);
}

// Lets the framework's next report find the item under its new key.
void Rekey(ISysItem& item, const WideString& newKey)
{
    item.SetStringProperty(attr::ItemKey, newKey.Data());

    SystemAddress address;
    qz::pkw::WideStringVector experts;
    qz::pkw::WideStringVector values;
    if (SUCCEEDED(MonikerParse(newKey, address, experts, &values)))
    {
        const std::size_t count = std::min<std::size_t>(values.size(), attr::MaxListLength);
        for (std::size_t index = 0; index < count; ++index)
            item.SetStringProperty(attr::ExpertValue + index, values[index].Data());
    }

    // These writes are not the user's changes.
    if (const auto properties = Query<ISysItemProperties>(&item))
        properties->ClearModifiedFlags();
}

} // namespace

HRESULT CzxDeviceManager::RenameItem(REFGUID device, BSTR name, BSTR* newKey) noexcept
{
    return HostCall([&] {
        auto& key = RequireOut(newKey);

        // The questions are asked without a lock: the host goes on working behind a message box, and may wait for a
        // pass.
        for (UINT32 flags = 0;;)
        {
            BstrHolder renamedKey;
            const HRESULT result = TryRename(device, name, flags, renamedKey);
            if (result != SysResult::NameInUse && result != SysResult::HasDependents)
            {
                key = SUCCEEDED(result) ? renamedKey.Detach() : nullptr;
                return result;
            }

            const auto consent = result == SysResult::NameInUse ? ConfirmNameInUse() : ConfirmUpdateReferences();
            if (!consent)
                return SysResult::Cancelled;
            flags |= *consent;
        }
    });
}

HRESULT CzxDeviceManager::TryRename(const GUID& device, const wchar_t* name, UINT32 flags, BstrHolder& newKey)
{
    const CqzComPtr<ISysFramework> framework = m_connection.GetFramework();

    // A report that came between the rename and the new key would be taken for another device.
    const PassLock::Guard passLock(m_passLock);
    const Hallmere::CqzLock lock(m_deviceMapLock);
    const CqzComPtr<ISysItem> item = Entry(device).item;
    if (!framework)
        return E_FAIL;

    const WideString oldKey = ItemAttributes(item.Get()).String(attr::ItemKey).value_or(L"");
    const HRESULT result = framework->Rename(oldKey.Data(), name, flags, 0, 0, newKey.Put());
    if (SUCCEEDED(result) && newKey && oldKey != newKey.Get())
        Rekey(*item, newKey.Get());
    return result;
}
