#include "sdk/remote_system.h"
#include "sdk/result_codes.h"
#include "standins/qzsysapi/framework.h"
#include "standins/system/names.h"

namespace standin
{
namespace
{

bool IsEntryOf(const LocatedDevice& device, const Device& entry)
{
    return std::ranges::count(device.entries, &entry) != 0;
}

bool IsNameInUse(const LocatedDevice& device, std::wstring_view name)
{
    return std::ranges::any_of(device.target.Devices(), [&](const Device& other) {
        return !IsEntryOf(device, other) && IsSameName(other.Name(), name);
    });
}

// The key with the ids as they are after the rename.
ItemKey ApplyName(const LocatedDevice& device, ItemKey key, const std::wstring& name)
{
    for (Device* entry : device.entries)
    {
        // An id stays when the name is in use, since two devices of an expert cannot share one.
        const std::wstring& expert = entry->description.expert;
        if (entry->description.idIsName && IsUsableId(name) && !device.target.Find({expert, name}))
        {
            device.target.SetId(*entry, name);
            for (ExpertId& id : key.ids)
            {
                if (IsSameName(id.expert, expert))
                    id.id = name;
            }
        }

        // After the id, which can fail for want of memory and must then leave the name as it was.
        Target::Write({entry}, {{attr::UserName, name}});
    }
    return key;
}

bool Touches(const Attributes& values, std::span<const AttributeId> ids)
{
    return std::ranges::any_of(ids, [&](AttributeId id) { return values.contains(id); });
}

void CheckPassword(const DeviceDescription& device, const Attributes& values, bool hasPassword)
{
    const bool changesPassword = values.contains(attr::NewCalibrationPassword);
    if (!device.calibrationPassword)
    {
        if (changesPassword)
            ThrowHResult(SysResult::NotSupported);
        return;
    }

    const bool needsPassword =
        changesPassword || Touches(values, attr::Calibration) || Touches(values, device.needPassword);
    if (needsPassword && (!hasPassword || TextOf(values, attr::CalibrationPassword) != *device.calibrationPassword))
        ThrowHResult(SysResult::PasswordRequired);
}

void CheckTypes(const DeviceEntries& entries, const Attributes& values)
{
    for (const Device* entry : entries)
    {
        for (const auto& [id, current] : entry->report->attributes)
        {
            if (const auto value = values.find(id); value != values.end() && value->second.index() != current.index())
                ThrowHResult(DISP_E_TYPEMISMATCH);
        }
    }
}

DeviceEntries FindDependents(const LocatedDevice& device)
{
    DeviceEntries dependents;
    for (Device& other : device.target.Devices())
    {
        const auto isIt = [&](const std::wstring& id) { return IsSameName(id, other.report->id); };
        if (IsEntryOf(device, other) || std::ranges::none_of(device.Behaviour().dependents, isIt))
            continue;

        for (Device* entry : device.target.EntriesOf(other))
        {
            if (std::ranges::count(dependents, entry) == 0)
                dependents.push_back(entry);
        }
    }
    return dependents;
}

} // namespace

HRESULT Framework::Rename(const wchar_t* itemKey, const wchar_t* name, UINT32 flags, UINT32, UINT32,
                          BSTR* newKey) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(newKey);
        EnterCall("Framework.Rename", itemKey, name, flags);
        const std::wstring newName = name ? name : L"";
        if (newName.empty())
            return E_INVALIDARG;

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(itemKey, Permission::SetSystemConfiguration);
        std::wstring& referencedAs = device.First().description.referencedAs;
        const bool isReferenced = IsSameName(referencedAs, device.First().Name());
        if (!(flags & RenameFlags::AllowNameInUse) && IsNameInUse(device, newName))
            return SysResult::NameInUse;
        if (!(flags & RenameFlags::AllowReferences) && isReferenced)
            return SysResult::HasDependents;

        const ItemKey key = ApplyName(device, ItemKey::Parse(itemKey), newName);
        if (isReferenced && (flags & RenameFlags::UpdateReferences))
            referencedAs = newName;
        Hardware::Announce(device.target, NotificationKind::Changed, {&device.First()});
        result = BstrHolder(key.ToString().c_str()).Detach();
        return S_OK;
    });
}

HRESULT Framework::CreateChangeSet(ISysItem** changes) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(changes);
        EnterCall("Framework.CreateChangeSet");
        result = CreateComObject<Item>().Detach();
    });
}

HRESULT Framework::CommitChanges(ISysItem* changes, UINT32, BOOL hasPassword, BOOL* restart, BSTR* detail) noexcept
{
    static constexpr AttributeId NeverStored[] = {attr::ItemKey, attr::DeviceKey, attr::CalibrationPassword,
                                                  attr::NewCalibrationPassword};
    return HostCall([&] {
        SetOptional(restart, FALSE);
        SetOptional(detail, nullptr);
        const std::wstring key = Item::From(changes).Key();
        EnterWithDetail(detail, "Framework.CommitChanges", key, hasPassword);
        Attributes values = Item::From(changes).ModifiedAttributes();

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(key.c_str(), Permission::SetSystemConfiguration);
        CheckPassword(device.Behaviour(), values, hasPassword);
        CheckTypes(device.entries, values);
        SetDetail(detail, device.Behaviour().details.save);

        if (values.contains(attr::NewCalibrationPassword))
            device.First().description.calibrationPassword = TextOf(values, attr::NewCalibrationPassword);
        for (const AttributeId id : NeverStored)
            values.erase(id);
        if (values.empty())
            return;

        Target::Write(device.entries, values);
        SetOptional(restart, Touches(values, device.Behaviour().needRestart));
        Hardware::Announce(device.target, NotificationKind::Changed, {&device.First()});
    });
}

HRESULT Framework::DeleteItem(const wchar_t* itemKey, DeleteMode mode, BOOL* refreshWanted, BSTR* detail) noexcept
{
    return HostCall([&] {
        SetOptional(refreshWanted, FALSE);
        EnterWithDetail(detail, "Framework.DeleteItem", itemKey, mode);

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(itemKey, Permission::SetSystemConfiguration);
        DeviceEntries dependents = FindDependents(device);
        if (mode == DeleteMode::Probe)
            return dependents.empty() ? S_OK : SysResult::HasDependents;
        if (mode != DeleteMode::WithDependents)
            dependents.clear();

        // Nothing is announced: the caller knows of the device, and is asked to look for the rest.
        SetDetail(detail, device.Behaviour().details.remove);
        SetOptional(refreshWanted, !dependents.empty());
        for (const DeviceEntries& entries : {device.entries, dependents})
        {
            for (const Device* entry : entries)
                device.target.Unplug(*entry);
        }
        return S_OK;
    });
}

} // namespace standin
