#include "devices/manager/device_manager.h"
#include "devices/manager/item_readers.h"
#include "qz/pkw/osdep/integer_text.h"
#include "sysitem/item_attributes.h"

using Hallmere::CqzLock;

namespace
{

// A line "text;number" for each of the item's texts.
void AppendPropertyTexts(ItemAttributes item, WideString& texts)
{
    const std::optional<UINT32> number = item.U32(attr::PropertyTextNumber);
    const std::optional<UINT32> count = item.U32(attr::PropertyTextCount);
    if (!number || !count)
        return;

    const WideString digits = qz::pkw::osdep::IntegerToString(*number);
    for (UINT32 index = 0; index < std::min(*count, attr::MaxListLength); ++index)
    {
        if (const std::optional<WideString> text = item.String(attr::PropertyText + index); text && !text->IsEmpty())
            texts.Append(text->View()).Append(L";").Append(digits.View()).Append(L"\n");
    }
}

} // namespace

HRESULT CzxDeviceManager::AcquireDevice(REFGUID device, IUnknown** item) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(item);
        const CqzLock lock(m_deviceMapLock);
        DeviceEntry& entry = Entry(device);
        ++entry.users;
        result = CqzComPtr<IUnknown>(entry.item).Detach();
    });
}

HRESULT CzxDeviceManager::ReleaseDevice(REFGUID device) noexcept
{
    return HostCall([&] {
        const CqzLock lock(m_deviceMapLock);
        if (DeviceEntry& entry = Entry(device); entry.IsInUse())
            --entry.users;
    });
}

HRESULT CzxDeviceManager::RemoveDevice(REFGUID device) noexcept
{
    return HostCall([&] {
        ChangeSet changes;
        {
            const CqzLock lock(m_deviceMapLock);
            const auto found = m_devices.find(device);
            if (found == m_devices.end())
                return S_FALSE;
            ForgetDevice(found, changes);
        }
        NotifyHost(changes);
        return S_OK;
    });
}

HRESULT CzxDeviceManager::RefreshDevice(REFGUID device) noexcept
{
    return HostCall([&] {
        if (!IsRefreshIdle())
            return E_ABORT;

        const UINT32 generation = GetTargetGeneration();
        ChangeSet changes;
        FollowUp followUp = FollowUp::RefreshAll;
        bool hasMoved = false;
        {
            const CqzLock lock(m_deviceMapLock);
            const CqzComPtr<ISysItem> item = Entry(device).item; // held, since the update may forget the device
            const WideString itemKey = ItemAttributes(item.Get()).String(attr::ItemKey).value_or(L"");
            const DeviceLink place = DeviceLink::ToParent(item.Get());
            if (generation == m_targetGeneration)
            {
                if (const HRESULT result = UpdateByName(itemKey, changes, followUp); result != S_OK)
                    return result;
            }
            hasMoved = DeviceLink::ToParent(item.Get()) != place;
        }

        if (followUp == FollowUp::RefreshAll)
        {
            NotifyHost(changes, followUp);
            RefreshAll();
            return E_ABORT;
        }

        // The containers update their data views, but the refresh of one device does not have them listed anew, unless
        // it moved: the news of the move that may follow finds nothing left to move, and the old container would go on
        // listing it.
        Settle(changes);
        if (!hasMoved)
        {
            changes.categoryChanged = changes.networkFolderChanged = false;
            changes.changedParents.clear();
        }
        NotifyHost(changes);
        return S_OK;
    });
}

HRESULT CzxDeviceManager::GetPropertyTexts(BSTR* texts) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(texts);
        WideString lines;
        const CqzLock lock(m_deviceMapLock);
        for (const auto& [key, entry] : m_devices)
        {
            if (HasIndexedPropertyValue(entry.item.Get(), ServiceKind::PropertyTexts))
                AppendPropertyTexts(entry.item.Get(), lines);
        }
        result = BstrHolder(lines).Detach();
    });
}
