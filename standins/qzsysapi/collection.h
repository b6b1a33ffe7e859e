#pragma once

#include "sdk/sys_discovery.h"
#include "standins/qzsysapi/item.h"

namespace standin
{

// The result of a search, which its receiver may go on using as a set of devices.
class Collection : public ISysItemEnumerator, public ISysItemCollection, public CountedObject
{
public:
    explicit Collection(std::vector<CqzComPtr<Item>> entries) : m_entries(std::move(entries)) {}

    static InterfaceMap<Collection> GetInterfaceMap() noexcept;

    STDMETHODIMP Reset() noexcept override;
    STDMETHODIMP Next(ULONG count, ISysItem** items, ULONG* fetched) noexcept override;

    STDMETHODIMP SetOption(UINT32 option) noexcept override;
    STDMETHODIMP Find(ISysItem* item, BOOL* expertsGrew, ISysItem** entry) noexcept override;
    STDMETHODIMP FindByName(const wchar_t* name, ISysItem** entry) noexcept override;
    STDMETHODIMP Combine(ISysItem* item, ISysItem* entry, UINT32 reserved) noexcept override;
    STDMETHODIMP Add(ISysItem* item) noexcept override;
    STDMETHODIMP Merge(ISysItem* item, ISysItem* entry, MergeMode mode, BOOL isKnownEntry) noexcept override;
    STDMETHODIMP Remove(ISysItem* entry) noexcept override;
    STDMETHODIMP WithdrawExperts(ISysItem* entry, UINT32 count, const wchar_t* const* experts,
                                 BOOL* gone) noexcept override;

private:
    template <class Body>
    static HRESULT LockedCall(std::string_view name, Body body) noexcept;

    template <class Predicate>
    Item* Search(Predicate matches);

    // Throws SysResult::ItemNotFound for an item that is no entry.
    Item& Entry(ISysItem* item);

    // The item lock guards these.
    std::vector<CqzComPtr<Item>> m_entries;
    std::size_t m_position = 0;
    std::size_t m_lastFound = 0;
    bool m_matchesDevices = false;
};

} // namespace standin
