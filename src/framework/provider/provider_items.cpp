#include "framework/item/item_ui.h"
#include "framework/provider/provider.h"

void CzxProvider::AddItem(CzxItemUI& item, ItemRole role)
{
    const Hallmere::CqzLock lock(m_itemLock);
    if (role == ItemRole::Primary)
        m_unboundItems.insert_or_assign(item.Identity(), &item);
    m_boundItems.insert_or_assign(item.Identity(), &item);
}

void CzxProvider::RemoveItem(const CzxItemUI& item) noexcept
{
    const Hallmere::CqzLock lock(m_itemLock);
    EraseItem(item);
}

void CzxProvider::EraseItem(const CzxItemUI& item) noexcept
{
    for (ItemMap* items : {&m_boundItems, &m_unboundItems})
    {
        // The entry may be a successor's by now.
        const auto entry = items->find(item.Identity());
        if (entry != items->end() && entry->second == &item)
            items->erase(entry);
    }
}

// Both count under the lock under which an item's last release leaves the map (ReleaseItemRef).
CqzComPtr<CzxItemUI> CzxProvider::FindBoundItem(const QZIM& item) const noexcept
{
    const Hallmere::CqzLock lock(m_itemLock);
    const auto entry = m_boundItems.find(item);
    return entry == m_boundItems.end() ? nullptr : entry->second;
}

std::vector<CqzComPtr<CzxItemUI>> CzxProvider::GetBoundItems() const
{
    std::vector<CqzComPtr<CzxItemUI>> items;
    const Hallmere::CqzLock lock(m_itemLock);
    items.reserve(m_boundItems.size());
    for (const auto& [identity, item] : m_boundItems)
        items.emplace_back(item);
    return items;
}

CqzComPtr<CzxItemUI> CzxProvider::FindBoundObject(const QZIM& item) const
{
    const auto context = GetHostContext();
    CqzComPtr<IUnknown> hostsObject;
    if (!context || FAILED(context->FindItemUI(&item, hostsObject.Put())))
        return nullptr;

    if (auto found = FindBoundItem(item))
        return found;

    const auto itemUI = Query<IzxItemUI3>(hostsObject);
    CQZIM completed;
    return itemUI && SUCCEEDED(itemUI->GetQZIM(&completed)) ? FindBoundItem(completed) : nullptr;
}

HRESULT CzxProvider::CreateItemUI(const QZIM* item, IUnknown* outer, IUnknown** itemUI) noexcept
{
    return HostCall([&] {
        IUnknown*& result = RequireOut(itemUI);
        return OnCreateItemUI(Require(item), outer, result);
    });
}

HRESULT CzxProvider::CreateItemUIEx(const QZIM* item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                                    IUnknown** itemUI) noexcept
{
    return HostCall([&] {
        IUnknown*& result = RequireOut(itemUI);
        return OnCreateItemUIEx(Require(item), bindObject, index, outer, result);
    });
}

HRESULT CzxProvider::OnCreateItemUIEx(const QZIM&, IUnknown*, UINT32, IUnknown*, IUnknown*&)
{
    return S_FALSE;
}

HRESULT CzxProvider::OnCanBind(const CzxpBindableItemInfo*, const QZIM&, IUnknown*)
{
    return S_FALSE;
}

bool CzxProvider::IsRemoteQZIM(const QZIM& item) const noexcept
{
    return IsRemoteSystemName(item.systemName);
}
