#pragma once

#include "framework/registry/item_info.h"

#include <span>
#include <vector>

// Finds the registration that serves an item. It never changes, so any thread may use it.
class ItemInfoRegistry
{
public:
    // The table must outlive the item UIs. Registrations of one type are asked in its order.
    explicit ItemInfoRegistry(std::span<const CzxpBindableItemInfo> table);

    // Each answers S_OK, or what the last registration that was asked did, or S_FALSE.

    HRESULT CreateRegisteredItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI, CzxProvider& provider) const;

    // The index counts the registrations that can bind to the object.
    HRESULT CreateRegisteredItemUIEx(const QZIM& item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                                     IUnknown*& itemUI, CzxProvider& provider) const;

    // One for each registration that has one, in the order of the types.
    std::vector<GUID> GetItemTypeGuids() const;
    std::vector<GUID> GetBindGuids() const;

private:
    using Registrations = std::vector<const CzxpBindableItemInfo*>;

    Registrations FindCandidates(const QZIM& item, ItemRole role) const;

    Registrations m_registrations; // by type
};
