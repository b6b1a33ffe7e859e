#include "devices/manager/device_manager.h"
#include "devices/manager/item_readers.h"
#include "framework/module/module_state.h"
#include "qz/pkw/scope_exit.h"
#include "sysitem/item_attributes.h"

#include <algorithm>
#include <utility>

using Hallmere::CqzLock;

namespace
{

// The items that the enumerator has left. They are read ahead because the collection behind it may be changed.
std::vector<CqzComPtr<ISysItem>> ReadItems(ISysItemEnumerator& enumerator)
{
    std::vector<CqzComPtr<ISysItem>> items;
    for (CqzComPtr<ISysItem> item; enumerator.Next(1, item.Put(), nullptr) == S_OK && item;)
        items.push_back(item);
    return items;
}

struct Match
{
    CqzComPtr<ISysItem> entry; // null: the collection has no such device
    BOOL expertsGrew = FALSE;
};

Match FindIn(ISysItemCollection& collection, ISysItem& item) noexcept
{
    Match match;
    return SUCCEEDED(collection.Find(&item, &match.expertsGrew, match.entry.Put())) ? match : Match();
}

// The entry that now holds the report.
CqzComPtr<ISysItem> Gather(ISysItemCollection& collection, ISysItem& report)
{
    if (const Match match = FindIn(collection, report); match.entry)
    {
        collection.Combine(&report, match.entry.Get(), 0);
        return match.entry;
    }
    ThrowIfFailed(collection.Add(&report));
    return &report;
}

} // namespace

void CzxDeviceManager::ExpectKnownDevices()
{
    const CqzLock lock(m_deviceMapLock);
    for (const auto& [key, entry] : m_devices)
        m_pass.expectedExperts.try_emplace(key, *entry.item);
}

void CzxDeviceManager::ProcessExpertItems(ISysItemEnumerator& items, ChangeSet& changes)
{
    const auto collection = Query<ISysItemCollection>(&items);
    if (!collection)
        return;
    collection->SetOption(ISysItemCollection::MatchDevices);
    const std::vector<CqzComPtr<ISysItem>> reports = ReadItems(items);

    const CqzLock lock(m_deviceMapLock);
    if (IsShuttingDown())
        ThrowHResult(E_ABORT);

    // The first discovery's items are the known ones from now on.
    if (!m_knownItems)
    {
        m_knownItems = collection;
        for (const CqzComPtr<ISysItem>& item : reports)
        {
            if (GUID key{}; SUCCEEDED(::CoCreateGuid(&key)))
                EnterDevice(*item, key, changes);
        }
        return;
    }

    if (m_pass.expectedExperts.empty())
    {
        for (const CqzComPtr<ISysItem>& item : reports)
        {
            if (const Match known = FindIn(*m_knownItems, *item); known.entry)
                MergeItem(*item, *known.entry, changes, Report::Further, known.expertsGrew);
            else
                AddNewItem(*item, changes);
        }
        return;
    }

    const bool adopted = !m_pass.collection;
    if (adopted)
        m_pass.collection = collection;
    for (const CqzComPtr<ISysItem>& item : reports)
        ProcessPassItem(*(adopted ? item : Gather(*m_pass.collection, *item)), changes);
}

// The item is an entry of the pass's collection, and holds all that was reported of its device so far.
void CzxDeviceManager::ProcessPassItem(ISysItem& item, ChangeSet& changes)
{
    Match known;
    const auto earlier = m_pass.matches.find(&item);
    const bool isMatched = earlier != m_pass.matches.end() && FindDevice(*earlier->second) != m_devices.end();
    if (isMatched)
        known = {earlier->second, HasExpertMissingFrom(item, *earlier->second)};
    else
        known = FindIn(*m_knownItems, item);

    if (!known.entry)
    {
        CqzComPtr<ISysItem> keeper;
        ThrowIfFailed(item.GetKeeper(keeper.Put()));
        AddNewItem(Require(keeper.Get()), changes);
        m_pass.matches[&item] = keeper;
        return;
    }

    // The first report replaces what is known, so it is held back until the device's first expert has had its say.
    ExpectedExperts* const expected = FindExpectedExperts(*known.entry);
    if (!isMatched && expected && !FindIndexedStringProperty(&item, expected->FirstExpert()))
        return;

    m_pass.matches[&item] = known.entry;
    const Report report = expected && !expected->IsReported() ? Report::First : Report::Further;
    if (expected)
        expected->MarkReported(item);
    MergeItem(item, *known.entry, changes, report, known.expertsGrew);
}

void CzxDeviceManager::Reconcile(ChangeSet& changes)
{
    const CqzLock lock(m_deviceMapLock);
    changes.touchedLinks.merge(std::exchange(m_unreportedLinks, {}));
    if (!m_knownItems)
        return;

    if (const auto reports = Query<ISysItemEnumerator>(m_pass.collection))
    {
        reports->Reset();
        for (const CqzComPtr<ISysItem>& item : ReadItems(*reports))
        {
            if (!m_pass.matches.contains(item.Get()))
                AddOrUpdateItem(*item, changes);
        }
    }

    for (const auto& [key, expected] : m_pass.expectedExperts)
    {
        const auto device = m_devices.find(key);
        if (device == m_devices.end())
            continue;

        if (!expected.IsReported())
            ForgetDevice(device, changes);
        else if (!expected.StillExpected().empty())
            WithdrawSilentExperts(*device, expected.StillExpected(), changes);
    }
}

void CzxDeviceManager::AddOrUpdateItem(ISysItem& item, ChangeSet& changes)
{
    const Match known = FindIn(*m_knownItems, item);
    if (!known.entry)
        return AddNewItem(item, changes);

    MergeItem(item, *known.entry, changes, Report::First, known.expertsGrew);
    if (ExpectedExperts* const expected = FindExpectedExperts(*known.entry))
        expected->MarkReported(item);
}

void CzxDeviceManager::AddNewItem(ISysItem& item, ChangeSet& changes)
{
    GUID key{};
    ThrowIfFailed(::CoCreateGuid(&key));
    ThrowIfFailed(m_knownItems->Add(&item));
    EnterDevice(item, key, changes);
}

// The item is among the known ones already. When it cannot take its key, its next report enters it.
void CzxDeviceManager::EnterDevice(ISysItem& item, const GUID& key, ChangeSet& changes)
{
    if (FAILED(item.SetGuidProperty(attr::DeviceKey, key)))
        return;
    m_devices.try_emplace(key, DeviceEntry{&item});
    changes.lookedUpDevices.insert(key);
    changes.MarkParentChanged(&item);
}

void CzxDeviceManager::MergeItem(ISysItem& item, ISysItem& known, ChangeSet& changes, Report report, bool expertsGrew)
{
    // Before and after, because the merge may move the device.
    changes.MarkParentChanged(&known);
    const MergeMode mode = report == Report::First ? MergeMode::FirstReport : MergeMode::FurtherReport;
    ThrowIfFailed(m_knownItems->Merge(&item, &known, mode, TRUE));
    changes.MarkParentChanged(&known);

    const auto device = FindDevice(known);
    if (device == m_devices.end())
    {
        // A failure can leave an item among the known ones without a device, and no report would ever find it new.
        const auto holdsItem = [&](const auto& each) { return each.second.item.Get() == &known; };
        if (GUID key{}; std::ranges::none_of(m_devices, holdsItem) && SUCCEEDED(::CoCreateGuid(&key)))
            EnterDevice(known, key, changes);
        return;
    }

    const auto& [key, entry] = *device;
    if (entry.IsInUse())
        (expertsGrew ? changes.renewedDevices : changes.changedDevices).insert(key);
    else if (expertsGrew)
        changes.lookedUpDevices.insert(key);
    changes.childrenChanged.insert(key);
}

void CzxDeviceManager::ForgetDevice(DeviceMap::iterator device, ChangeSet& changes)
{
    changes.MarkRemoved(device->first, device->second.item.Get());
    if (m_knownItems)
        m_knownItems->Remove(device->second.item.Get());
    m_devices.erase(device);
}

void CzxDeviceManager::WithdrawSilentExperts(const DeviceMap::value_type& device, const ExpertNames& experts,
                                             ChangeSet& changes)
{
    ISysItem& item = *device.second.item;
    const auto bracket = Query<ISysItemUpdate>(&item);
    if (bracket)
        bracket->BeginUpdate();
    const qz::pkw::ScopeExit endBracket([&] {
        if (bracket)
            bracket->EndUpdate();
    });

    IsStillProvided(item, experts);
    changes.withdrawals.push_back({device.first, experts, DeviceLink::ToParent(&item)});
}

// Takes the experts from the item. A failure counts as if others remained, so that no device is lost by it.
bool CzxDeviceManager::IsStillProvided(ISysItem& known, const ExpertNames& goneExperts)
{
    std::vector<const wchar_t*> names;
    for (const WideString& name : goneExperts)
        names.push_back(name.Data());

    BOOL gone = FALSE;
    return FAILED(m_knownItems->WithdrawExperts(&known, names.size(), names.data(), &gone)) || !gone;
}

DeviceMap::iterator CzxDeviceManager::FindDevice(ISysItem& known)
{
    return m_devices.find(ItemAttributes(&known).Guid(attr::DeviceKey).value_or(GUID_NULL));
}

ExpectedExperts* CzxDeviceManager::FindExpectedExperts(ISysItem& known)
{
    const auto found = m_pass.expectedExperts.find(ItemAttributes(&known).Guid(attr::DeviceKey).value_or(GUID_NULL));
    return found == m_pass.expectedExperts.end() ? nullptr : &found->second;
}
