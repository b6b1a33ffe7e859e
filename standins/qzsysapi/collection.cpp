#include "standins/qzsysapi/collection.h"

#include "sdk/result_codes.h"
#include "standins/system/list_enumerator.h"

namespace standin
{

InterfaceMap<Collection> Collection::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<Collection, ISysItemEnumerator, ISysItemCollection>();
}

template <class Body>
HRESULT Collection::LockedCall(std::string_view name, Body body) noexcept
{
    return QuietCall(name, [&] {
        const qz::pkw::osdep::CriticalSectionGuard guard(ItemLock());
        return body();
    });
}

// Experts report in the same order every time, so a search that starts at the last hit ends at once.
template <class Predicate>
Item* Collection::Search(Predicate matches)
{
    const std::size_t size = m_entries.size();
    for (std::size_t step = 0; step < size; ++step)
    {
        const std::size_t index = (m_lastFound + step) % size;
        if (matches(*m_entries[index]))
        {
            m_lastFound = index;
            return m_entries[index].Get();
        }
    }
    return nullptr;
}

Item& Collection::Entry(ISysItem* item)
{
    Item& wanted = Item::From(item);
    if (!Search([&](const Item& entry) { return &entry == &wanted; }))
        ThrowHResult(SysResult::ItemNotFound);
    return wanted;
}

HRESULT Collection::Reset() noexcept
{
    return LockedCall("Collection.Reset", [&] { m_position = 0; });
}

HRESULT Collection::Next(ULONG count, ISysItem** items, ULONG* fetched) noexcept
{
    return LockedCall("Collection.Next", [&] { return FetchNext(m_entries, m_position, count, items, fetched); });
}

HRESULT Collection::SetOption(UINT32 option) noexcept
{
    return LockedCall("Collection.SetOption", [&] { m_matchesDevices = option == MatchDevices; });
}

HRESULT Collection::Find(ISysItem* item, BOOL* expertsGrew, ISysItem** entry) noexcept
{
    return LockedCall("Collection.Find", [&] {
        auto& result = RequireOut(entry);
        const Item& wanted = Item::From(item);
        if (!m_matchesDevices)
            return E_UNEXPECTED;

        Item* found = Search([&](const Item& candidate) { return candidate.IsSameDevice(wanted); });
        if (expertsGrew)
            *expertsGrew = found && wanted.ListsExpertMissingFrom(*found);
        result = CqzComPtr<Item>(found).Detach();
        return found ? S_OK : SysResult::ItemNotFound;
    });
}

HRESULT Collection::FindByName(const wchar_t* name, ISysItem** entry) noexcept
{
    return QuietCall("Collection.FindByName", [&] {
        auto& result = RequireOut(entry);
        const ItemKey key = ItemKey::Parse(name);

        const qz::pkw::osdep::CriticalSectionGuard guard(ItemLock());
        Item* found = Search([&](const Item& candidate) {
            return std::ranges::any_of(key.ids, [&](const ExpertId& id) { return candidate.Lists(id); });
        });
        result = CqzComPtr<Item>(found).Detach();
        return found ? S_OK : SysResult::ItemNotFound;
    });
}

HRESULT Collection::Combine(ISysItem* item, ISysItem* entry, UINT32) noexcept
{
    return LockedCall("Collection.Combine", [&] { Entry(entry).TakeReportsOf(Item::From(item)); });
}

HRESULT Collection::Add(ISysItem* item) noexcept
{
    return LockedCall("Collection.Add", [&] { m_entries.emplace_back(&Item::From(item)); });
}

HRESULT Collection::Merge(ISysItem* item, ISysItem* entry, MergeMode mode, BOOL isKnownEntry) noexcept
{
    return LockedCall("Collection.Merge", [&] {
        Item& target = isKnownEntry ? Entry(entry) : Item::From(entry);
        target.TakeReportsOf(Item::From(item));
        if (mode == MergeMode::FirstReport)
            target.ForgetWrites();
    });
}

HRESULT Collection::Remove(ISysItem* entry) noexcept
{
    return LockedCall("Collection.Remove", [&] {
        Entry(entry);
        m_entries.erase(m_entries.begin() + m_lastFound);
        if (m_position > m_lastFound)
            --m_position;
    });
}

HRESULT Collection::WithdrawExperts(ISysItem* entry, UINT32 count, const wchar_t* const* experts, BOOL* gone) noexcept
{
    return LockedCall("Collection.WithdrawExperts", [&] {
        auto& result = RequireOut(gone);
        result = Entry(entry).WithdrawExperts({count ? &Require(experts) : nullptr, count});
    });
}

} // namespace standin
