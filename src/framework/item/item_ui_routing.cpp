#include "framework/item/item_ui.h"
#include "framework/store/store_calls.h"
#include "qz/pkw/osdep/task_memory.h"
#include "qz/pkw/scope_exit.h"

namespace
{

bool IsKeyDown(int key) noexcept
{
    return ::GetKeyState(key) < 0;
}

std::vector<AttributeId> ReadRouteeAttributes(IzxsObject& object)
{
    UINT32 count = 0;
    ThrowIfFailed(object.GetU32ListAttribute(StoreAttr::RouteeAttributes, 0, nullptr, &count));
    std::vector<AttributeId> ids(count);
    if (count != 0)
        ThrowIfFailed(object.GetU32ListAttribute(StoreAttr::RouteeAttributes, count, ids.data(), &count));
    ids.resize(std::min(ids.size(), count));
    return ids;
}

StoreAttributeType GetAttributeType(IzxsObject& object, AttributeId id) noexcept
{
    CqzComPtr<IzxsClass> objectClass;
    CqzComPtr<IzxsAttributeDefinition> definition;
    auto type = StoreAttributeType::Unknown;
    const bool known = SUCCEEDED(object.GetClass(objectClass.Put())) && objectClass &&
                       SUCCEEDED(objectClass->GetAttributeDefinition(id, definition.Put())) && definition &&
                       SUCCEEDED(definition->GetType(&type));
    return known ? type : StoreAttributeType::Unknown;
}

// None for an attribute of another type. An element may be null.
std::vector<CqzComPtr<IzxsObject>> ReadReferredObjects(IzxsObject& object, AttributeId id)
{
    const StoreAttributeType type = GetAttributeType(object, id);
    if (type == StoreAttributeType::ReferenceArray)
        return GetStoreReferences(object, id);
    if (type != StoreAttributeType::Reference)
        return {};

    CqzComPtr<IzxsObject> referred;
    ThrowIfFailed(object.GetReference(id, referred.Put()));
    return {referred};
}

// Takes over the records of a routee's answer.
void AppendRouteeItems(IzxItemUI& routee, UINT32 flags, std::vector<CQZIM>& all)
{
    UINT32 count = 0;
    TaskMemPtr<QZIM> items;
    if (routee.GetRouteeItems(flags | FillFlags::Routed, &count, items.Put()) != S_OK || !items)
        return;

    const std::span records(items.Get(), count);
    const qz::pkw::ScopeExit clear([&] { std::ranges::for_each(records, ClearQZIM); });
    all.insert(all.end(), records.begin(), records.end());
}

} // namespace

void CzxItemUI::AttachRoutees()
{
    if (!m_storeObject)
        return;

    for (const AttributeId id : ReadRouteeAttributes(*m_storeObject))
    {
        for (const CqzComPtr<IzxsObject>& object : ReadReferredObjects(*m_storeObject, id))
        {
            if (object)
                AddRouteesForObject(GetIdOrThrow(*object));
        }
    }
}

void CzxItemUI::AddRouteesForObject(const GUID& id)
{
    CqzComPtr<IUnknown> object;
    if (const auto context = m_provider->GetHostContext())
        ThrowIfFailed(context->FindObjectByGuid(id, object.Put()));
    if (!object)
        ThrowHResult(E_FAIL);

    const auto routee = Query<IzxItemUI>(object);
    if (!routee)
        ThrowHResult(E_NOINTERFACE);

    CzxCommand::AddRoutee(routee.Get());
    CzxPopupMenu::AddRoutee(routee.Get());
    CzxMenu::AddRoutee(routee.Get());
    CzxToolbar::AddRoutee(routee.Get());
    CzxStatusbar::AddRoutee(routee.Get());
}

HRESULT CzxItemUI::DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept
{
    // In the order of FillKind.
    static constexpr decltype(&IzxItemUI::FillMenu) Fills[] = {
        &IzxItemUI::FillMenu,
        &IzxItemUI::FillPopupMenu,
        &IzxItemUI::FillToolbar,
        &IzxItemUI::FillStatusbar,
    };
    IzxItemUI& item = *this;
    return (item.*Fills[static_cast<int>(kind)])(flags, sink);
}

template <class Part>
HRESULT CzxItemUI::FillWithRoutees(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return HostCall([&] {
        CallFillHook(kind, flags, Require(sink));
        Part::FillRoutees(flags, *sink);
    });
}

HRESULT CzxItemUI::FillMenu(UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return FillWithRoutees<CzxMenu>(FillKind::Menu, flags, sink);
}

HRESULT CzxItemUI::FillPopupMenu(UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return FillWithRoutees<CzxPopupMenu>(FillKind::PopupMenu, flags, sink);
}

HRESULT CzxItemUI::FillToolbar(UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return FillWithRoutees<CzxToolbar>(FillKind::Toolbar, flags, sink);
}

HRESULT CzxItemUI::FillStatusbar(UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return FillWithRoutees<CzxStatusbar>(FillKind::Statusbar, flags, sink);
}

void CzxItemUI::OnCommandValueChanged(const GUID& command, INT32 argument, UINT32 value)
{
    if (const auto host = Host())
        host->CommandValueChanged(m_itemGuid, command, argument, value);
}

HRESULT CzxItemUI::HandleKeyMessage(UINT message, WPARAM key, LPARAM keyData) noexcept
{
    return HostCall([&] {
        HRESULT result = S_FALSE;
        if (message == WM_KEYDOWN && key == VK_DELETE && (m_stateFlags & ItemState::Deletable))
            result = OnDelete(false);
        else if (WantsKeyMessages())
            result = OnKeyMessage(message, key, {IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL)});

        if (result != S_FALSE)
            return result;
        return CzxRouter<IzxItemUI>::AskUntilOk(
            [&](IzxItemUI& routee) { return routee.HandleKeyMessage(message, key, keyData); });
    });
}

HRESULT CzxItemUI::OnKeyMessage(UINT, WPARAM, KeyModifiers)
{
    return WantsKeyMessages() ? S_FALSE : E_NOTIMPL;
}

HRESULT CzxItemUI::QueryRoutees(GUID question, INT32 first, INT32 second, UINT32* answer) noexcept
{
    return HostCall([&] {
        RequireOut(answer);
        return CzxRouter<IzxItemUI>::AskUntilOk(
            [&](IzxItemUI& routee) { return routee.QueryRoutees(question, first, second, answer); });
    });
}

HRESULT CzxItemUI::GetRouteeItems(UINT32 flags, UINT32* count, QZIM** items) noexcept
{
    return HostCall([&] {
        RequireOut(count);
        RequireOut(items);

        std::vector<CQZIM> all;
        for (const CqzComPtr<IzxItemUI>& routee : CzxRouter<IzxItemUI>::Routees())
            AppendRouteeItems(*routee, flags, all);
        if (all.empty())
            return S_FALSE;

        auto array = AllocateTaskArray<QZIM>(all.size());
        std::ranges::transform(all, array.Get(), &CQZIM::Detach);
        *items = array.Detach();
        *count = all.size();
        return S_OK;
    });
}
