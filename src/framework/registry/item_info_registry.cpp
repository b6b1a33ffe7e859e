#include "framework/registry/item_info_registry.h"

#include "framework/com/guid_order.h"

#include <algorithm>

ItemInfoRegistry::ItemInfoRegistry(std::span<const CzxpBindableItemInfo> table)
{
    for (const CzxpBindableItemInfo& registration : table)
        m_registrations.push_back(&registration);
    std::ranges::stable_sort(m_registrations, GuidLess(), &CzxpBindableItemInfo::type);
}

// In the order in which they are asked.
ItemInfoRegistry::Registrations ItemInfoRegistry::FindCandidates(const QZIM& item, ItemRole role) const
{
    Registrations candidates;
    if (item.type == GUID_NULL)
    {
        std::ranges::copy_if(m_registrations, std::back_inserter(candidates),
                             [&](auto* each) { return role == ItemRole::Secondary || each->MatchesUntypedItem(item); });
        return candidates;
    }

    const auto addType = [&](const GUID& type) {
        const auto ofType = std::ranges::equal_range(m_registrations, type, GuidLess(), &CzxpBindableItemInfo::type);
        std::ranges::copy_if(ofType, std::back_inserter(candidates), [&](auto* each) { return each->role == role; });
    };

    if (role == ItemRole::Secondary)
        addType(GUID_NULL);
    addType(item.type);
    if (item.guids)
        std::ranges::for_each(std::span(item.guids, item.guidCount), addType);
    return candidates;
}

HRESULT ItemInfoRegistry::CreateRegisteredItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI,
                                                 CzxProvider& provider) const
{
    HRESULT result = S_FALSE;
    for (const CzxpBindableItemInfo* registration : FindCandidates(item, ItemRole::Primary))
    {
        result = registration->CreateInstance(item, nullptr, outer, itemUI, provider);
        if (result == S_OK)
            break;
    }
    return result;
}

HRESULT ItemInfoRegistry::CreateRegisteredItemUIEx(const QZIM& item, IUnknown* bindObject, UINT32 index,
                                                   IUnknown* outer, IUnknown*& itemUI, CzxProvider& provider) const
{
    HRESULT result = S_FALSE;
    UINT32 binders = 0;
    for (const CzxpBindableItemInfo* registration : FindCandidates(item, ItemRole::Secondary))
    {
        if (!registration->CanBind(item, bindObject, provider) || binders++ < index)
            continue;

        result = registration->CreateInstance(item, bindObject, outer, itemUI, provider);
        if (result == S_OK)
            break;
    }
    return result;
}

std::vector<GUID> ItemInfoRegistry::GetItemTypeGuids() const
{
    std::vector<GUID> types;
    for (const CzxpBindableItemInfo* registration : m_registrations)
    {
        if (registration->type != GUID_NULL || registration->bindGuid == GUID_NULL)
            types.push_back(registration->type);
    }
    return types;
}

std::vector<GUID> ItemInfoRegistry::GetBindGuids() const
{
    std::vector<GUID> guids;
    for (const CzxpBindableItemInfo* registration : m_registrations)
    {
        if (registration->bindGuid != GUID_NULL)
            guids.push_back(registration->bindGuid);
    }
    return guids;
}
