#include "framework/item/item_ui.h"

#include "framework/item/attribute_enumerator.h"
#include "framework/store/store_calls.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/task_memory.h"
#include "winui/module_handles.h"

CzxItemUI::~CzxItemUI()
{
    // The owner's last release has done so already, unless its owner has no release step of the item's.
    CzxItemUI::UnregisterFromProvider();
}

InterfaceMap<CzxItemUI> CzxItemUI::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxItemUI, IzxItemUI, IzxItemUI2, IzxItemUI3, IzxItemUI4, IzxItemUI5, IzxBindable,
                              IzxBindable2, IzxUnBindable, IzxPersistableItem, IzxPersistableItem2, IzxPersistableItem3,
                              IzxReportable, IzxTechSupport, IzxDeviceOverride, IzxCommand, IzxCommand2, IzxPopupMenu,
                              IzxMenu, IzxToolbar, IzxStatusbar>();
}

HRESULT CzxItemUI::Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI*,
                              CzxProvider& provider)
{
    SetOwner(itemGuid, provider);
    m_storeObject = storeObject;
    m_storage = storage;
    UpdateHasChildren();
    AttachRoutees();
    OnInitialized();
    return S_OK;
}

void CzxItemUI::SetOwner(const GUID& itemGuid, CzxProvider& provider) noexcept
{
    m_itemGuid = itemGuid;
    m_provider = &provider;
}

CqzComPtr<IzxHostUI> CzxItemUI::Host() const noexcept
{
    return m_provider ? m_provider->GetHost() : nullptr;
}

HRESULT CzxItemUI::NotifyHost(UINT32 events, const void* parameter) const noexcept
{
    const auto host = Host();
    return host ? host->NotifyItem(&m_identity, events, parameter, 0, 0) : E_FAIL;
}

HRESULT CzxItemUI::SendToViews(Delivery delivery, UINT message, WPARAM wParam, LPARAM lParam) const noexcept
{
    const auto host = Host();
    return host ? host->SendToViews(&m_identity, 0, delivery, message, wParam, lParam) : E_FAIL;
}

HRESULT CzxItemUI::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        BSTR& result = Require(name);
        if (!m_storeObject)
            return S_FALSE;

        result = nullptr;
        TaskMemPtr<wchar_t> stored;
        ThrowIfFailed(m_storeObject->GetStringAttribute(StoreAttr::Name, stored.Put()));
        result = BstrHolder(stored.Get()).Detach();
        return result ? S_OK : E_FAIL;
    });
}

HRESULT CzxItemUI::SetName(BSTR name) noexcept
{
    return HostCall([&] {
        Require(name);
        if (!m_storeObject)
            return S_FALSE;

        // A change that cannot be committed is not begun.
        if (!m_storage)
            return E_FAIL;

        ThrowIfFailed(m_storeObject->SetStringAttribute(StoreAttr::Name, name));
        const HRESULT result = m_storage->Commit(0, 0);
        if (FAILED(result))
            m_storage->Rollback();
        return result;
    });
}

HRESULT CzxItemUI::GetInitialRenameName(BSTR* name) noexcept
{
    return HostCall([&] {
        RequireOut(name);
        return E_NOTIMPL;
    });
}

HRESULT CzxItemUI::GetIcon(IconKind kind, HICON* icon) noexcept
{
    return HostCall([&] {
        RequireOut(icon);
        const auto index = static_cast<UINT32>(kind);
        const int id = index < m_iconIds.size() ? m_iconIds[index].load() : NoResource;
        return id == NoResource ? E_FAIL : LoadIconResource(Provider(), id, icon);
    });
}

HRESULT CzxItemUI::GetHelpInfo(HelpType type, BSTR* path, UINT32* context) noexcept
{
    return HostCall([&] {
        RequireOut(path);
        Require(context);

        HelpTopic topic;
        if (type == HelpType::Overview)
            topic = m_overviewHelp;
        else if (type == HelpType::Context)
            topic = m_contextHelp;
        else if (type != HelpType::Resource)
            return E_INVALIDARG;
        else if (m_helpResourceId != 0)
            topic = {qz::pkw::osdep::GetModulePath(GetModuleInstance()), m_helpResourceId};

        if (topic.path.IsEmpty())
            return S_FALSE;
        *path = BstrHolder(topic.path).Detach();
        *context = topic.context;
        return S_OK;
    });
}

void CzxItemUI::UpdateHasChildren() noexcept
{
    if (!m_storeObject)
        return;

    if (GetReferenceCount(*m_storeObject) != 0)
        m_stateFlags |= ItemState::HasChildren;
    else
        m_stateFlags &= ~ItemState::HasChildren;
}

HRESULT CzxItemUI::GetStateFlags(UINT32* flags) noexcept
{
    return HostCall([&] {
        UINT32& result = RequireOut(flags);
        UpdateHasChildren();
        result = m_stateFlags;
    });
}

HRESULT CzxItemUI::SetStateFlags(UINT32 flags) noexcept
{
    m_stateFlags = flags;
    return S_OK;
}

HRESULT CzxItemUI::Notify(HostEvent event, LPARAM argument) noexcept
{
    struct Hook
    {
        HostEvent event;
        void (CzxItemUI::*function)(LPARAM);
    };
    static constexpr Hook Hooks[] = {
        {HostEvent::Reserved0, &CzxItemUI::OnNotify0},    {HostEvent::ViewHidden, &CzxItemUI::OnViewHidden},
        {HostEvent::Reserved2, &CzxItemUI::OnNotify2},    {HostEvent::Expanded, &CzxItemUI::OnNotify3},
        {HostEvent::Reserved4, &CzxItemUI::OnNotify4},    {HostEvent::Refresh, &CzxItemUI::OnRefresh},
        {HostEvent::RefreshEnded, &CzxItemUI::OnNotify7}, {HostEvent::ViewShown, &CzxItemUI::OnViewShown},
    };

    return HostCall([&] {
        if (event == HostEvent::Reserved6)
            return AnswerNotify6(argument) ? S_OK : E_FAIL;

        const auto hook = std::ranges::find(Hooks, event, &Hook::event);
        if (hook == std::end(Hooks))
            return S_FALSE;
        (this->*hook->function)(argument);
        return S_OK;
    });
}

HRESULT CzxItemUI::GetItemViews(UINT32 flags, IUnknown*** views, UINT32* count) noexcept
{
    return HostCall([&] {
        RequireOut(views);
        RequireOut(count);

        ItemViews created;
        const HRESULT result = ThrowIfFailed(CreateItemViews(flags, created));
        auto array = AllocateTaskArray<IUnknown*>(created.size());
        std::ranges::transform(created, array.Get(), &CqzComPtr<IzxItemView3>::Detach);
        *views = array.Detach();
        *count = created.size();
        return result;
    });
}

HRESULT CzxItemUI::EnumAttributes(IzxEnumItemUIAttributes** attributes) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(attributes);
        std::vector<CqzComPtr<IzxItemUIAttribute>> collected;
        CollectAttributes(collected);
        if (collected.empty())
            return S_FALSE;

        result = CreateComObject<CzxpEnumItemUIAttributeOnSTL>(std::move(collected)).Detach();
        return S_OK;
    });
}

HRESULT CzxItemUI::GetOverrideString(BSTR* expertName) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(expertName);
        if (m_overrideString.IsEmpty())
            return E_NOTIMPL;

        result = BstrHolder(m_overrideString).Detach();
        return S_OK;
    });
}

HRESULT CzxItemUI::Reserved40(UINT32* first, UINT32* second) noexcept
{
    return HostCall([&] {
        RequireOut(first);
        RequireOut(second);
    });
}

HRESULT CzxItemUI::Reserved44(UINT32* value) noexcept
{
    return HostCall([&] { RequireOut(value); });
}
