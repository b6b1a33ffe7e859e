#include "framework/identity/qzim_enumerators.h"
#include "framework/identity/store_object_qzim.h"
#include "framework/item/item_ui.h"

namespace
{

HRESULT AnswerNoItems(IEnumQZIM** items) noexcept
{
    if (items)
        *items = nullptr;
    return S_FALSE;
}

HRESULT AnswerNoObjects(IUnknown*** objects, UINT32* count) noexcept
{
    return HostCall([&] {
        RequireOut(objects);
        RequireOut(count);
        return S_FALSE;
    });
}

} // namespace

void CzxItemUI::SetBoundObject(IUnknown* object) noexcept
{
    m_boundItem = Query<IzxItemUI>(object).Get();
}

void CzxItemUI::RegisterWithProvider(CzxProvider& provider, ItemRole role)
{
    // Jobs that Initialize queued may be reading the member already.
    if (!m_provider)
        m_provider = &provider;
    provider.AddItem(*this, role);
}

HRESULT CzxItemUI::UnregisterFromProvider() noexcept
{
    if (m_provider)
        m_provider->RemoveItem(*this);
    return S_OK;
}

HRESULT CzxItemUI::GetItemGuid(GUID* guid) noexcept
{
    return HostCall([&] { Require(guid) = m_itemGuid; });
}

HRESULT CzxItemUI::GetQZIM(QZIM* item) noexcept
{
    return HostCall([&] { CopyQZIM(Require(item), m_identity); });
}

HRESULT CzxItemUI::GetProvider(IzxProvider3** provider) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(provider);
        result = Query<IzxProvider3>(m_provider).Detach();
    });
}

HRESULT CzxItemUI::GetSystemObject(IUnknown** object) noexcept
{
    return HostCall([&] {
        IUnknown*& result = RequireOut(object);
        result = CqzComPtr<IUnknown>(m_storeObject).Detach();
        return result ? S_OK : E_FAIL;
    });
}

HRESULT CzxItemUI::EnumBoundItems(IEnumQZIM** items) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(items);
        CQZIM record;
        if (!m_boundItem || !m_storeObject || FAILED(MakeBoundObjectQZIM(record, m_storeObject.Get())) ||
            record == m_identity)
            return S_FALSE;

        result = CreateSingleQZIMEnum(record).Detach();
        return S_OK;
    });
}

HRESULT CzxItemUI::Unbind(const QZIM* item, IUnknown* bindObject) noexcept
{
    return HostCall([&] {
        const QZIM& record = Require(item);
        return m_provider ? m_provider->OnCanBind(m_registration, record, bindObject) : S_FALSE;
    });
}

HRESULT CzxItemUI::EnumParents(IEnumQZIM** parents) noexcept
{
    return AnswerNoItems(parents);
}

HRESULT CzxItemUI::EnumChildren(IEnumQZIM** children) noexcept
{
    return AnswerNoItems(children);
}

HRESULT CzxItemUI::GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept
{
    return AnswerNoObjects(objects, count);
}

HRESULT CzxItemUI::Reserved26(IUnknown*** objects, UINT32* count) noexcept
{
    return AnswerNoObjects(objects, count);
}
