#include "framework/registry/item_info.h"

namespace
{

bool PassesSystemFilter(const QZIM& item, SystemFilter filter, std::wstring_view name) noexcept
{
    const bool same = GetSystemName(item) == name;
    if (filter == SystemFilter::Only)
        return same;
    return filter == SystemFilter::Any || name.empty() || !same;
}

bool StandsFor(IUnknown* object, const QZIM& item) noexcept
{
    const auto itemUI = Query<IzxItemUI3>(object);
    CQZIM identity;
    return itemUI && SUCCEEDED(itemUI->GetQZIM(&identity)) && CompareQZIM(identity, item) == 0;
}

bool Answers(IUnknown* object, const GUID& iid) noexcept
{
    CqzComPtr<IUnknown> answer;
    return object && SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(answer.Put())));
}

} // namespace

bool CzxpBindableItemInfo::Matches(const QZIM& item, IUnknown* bindObject, CzxProvider& provider) const
{
    return (!predicate || predicate(provider, item, bindObject)) &&
           PassesSystemFilter(item, systemFilter, systemName) && (itemGuid == GUID_NULL || itemGuid == item.instance);
}

bool CzxpBindableItemInfo::CanBind(const QZIM& item, IUnknown* bindObject, CzxProvider& provider) const
{
    if (role == ItemRole::Primary || !Matches(item, bindObject, provider))
        return false;
    return bindGuid == GUID_NULL || (!StandsFor(bindObject, item) && Answers(bindObject, bindGuid));
}

HRESULT CzxpBindableItemInfo::CreateInstance(const QZIM& item, IUnknown* bindObject, IUnknown* outer, IUnknown*& itemUI,
                                             CzxProvider& provider) const noexcept
{
    return HostCall([&] {
        if (!Matches(item, bindObject, provider))
            return S_FALSE;

        NewItemUI created = construct(outer);
        created.item.SetQZIM(item);
        if (!InitializeItem(item, bindObject, created.item, provider))
            return E_FAIL;

        created.item.OnCreated(created.owner.Get());
        itemUI = created.owner.Detach();
        return S_OK;
    });
}

bool CzxpBindableItemInfo::InitializeItem(const QZIM& item, IUnknown* bindObject, CzxItemUI& itemUI,
                                          CzxProvider& provider) const
{
    CqzComPtr<IzxsObject> systemObject;
    CqzComPtr<IUnknown> store;
    if (requiresSystemObject)
    {
        if (const auto context = provider.GetHostContext())
            context->GetBoundObject(item.instance, systemObject.Put());
        if (!systemObject)
            return false;
        systemObject->GetStoreObject(store.Put());
    }

    itemUI.SetBoundObject(bindObject);
    if (FAILED(itemUI.Initialize(item.instance, systemObject.Get(), Query<IzxsConfiguration>(store).Get(),
                                 provider.GetHost().Get(), provider)))
        return false;

    if (bindObject)
        itemUI.SetItemUIInfo(this);
    itemUI.RegisterWithProvider(provider, bindObject ? ItemRole::Secondary : ItemRole::Primary);
    return true;
}
