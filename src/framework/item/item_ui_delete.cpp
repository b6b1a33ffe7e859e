#include "framework/identity/store_object_qzim.h"
#include "framework/item/item_ui.h"
#include "framework/store/store_calls.h"

HRESULT CzxItemUI::Delete(BOOL silently) noexcept
{
    return HostCall([&] { return OnDelete(silently != FALSE); });
}

CqzComPtr<CzxItemUI> CzxItemUI::GetListedItem(UINT32 index) const noexcept
{
    CqzComPtr<CzxItemUI> listed;
    if (!m_storeObject)
        return listed;

    HostCall([&] {
        const auto owners = GetStoreReferences(*m_storeObject, StoreAttr::Owners);
        if (index >= owners.size() || !owners[index])
            return;

        // The type is left to the host.
        CQZIM record(GUID_NULL, GetIdOrThrow(*owners[index]));
        SetQZIMHostFromObject(*owners[index], record);
        listed = m_provider->FindBoundObject(record);
    });
    return listed;
}

HRESULT CzxItemUI::OnDelete(bool)
{
    if (!m_storeObject)
    {
        const auto sink = m_provider ? m_provider->GetHostItemSink() : nullptr;
        if (sink && !m_storage)
            sink->ItemRemoved(&m_identity);
        return S_OK;
    }

    const HRESULT result = HostCall([&] {
        const auto owner = GetListedItem(0);
        if (owner && owner->m_storeObject)
            RemoveStoreReference(*owner->m_storeObject, *m_storeObject);
        if (!m_storage)
            return S_OK;

        DeleteStoreObject(*m_storage, *m_storeObject);
        return m_storage->Commit(0, 0);
    });

    // Otherwise the next commit, whoever makes it, would store the part that was done.
    if (FAILED(result) && m_storage)
        m_storage->Rollback();
    return result;
}
