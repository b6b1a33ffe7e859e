/*
 * Supplies the item UIs of the host's own items, each aggregated into the node that it serves.
 * CreateOwnItemUI chooses the class by the node's id and hands it to Aggregate, which creates the
 * object and initializes it before anyone else can use it. Folders and remote systems answer with
 * a list of child ids fixed at that moment, while a store item asks its store object at each call.
 * What a class does not override is answered by PlainItemUI.
 */
#include "standins/host/core/own_items.h"

#include "framework/com/com_poly_object.h"
#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/shared_resources.h"
#include "standins/host/core/host.h"
#include "standins/host/core/plain_item_ui.h"
#include "standins/resources/host_icons.h"

namespace standin
{
namespace
{

// Set without a look at the children, so an item may claim some and then list none.
constexpr UINT32 FolderFlags = ItemState::Visible | ItemState::HasChildren;

class FolderItem : public PlainItemUI
{
public:
    void Initialize(std::wstring name, int icon, std::vector<CQZIM> children)
    {
        Describe(std::move(name), icon, FolderFlags);
        m_children = std::move(children);
    }

    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(children);
            // Each call makes a new enumerator, and Detach passes its reference to the caller.
            result = CreateComObject<CzxpEnumQZIMOnSTL>(m_children).Detach();
        });
    }

private:
    std::vector<CQZIM> m_children;
};

// The provider refuses those of the categories that are not selected.
class RemoteSystemItem : public FolderItem
{
public:
    void Initialize(RemoteSystem& remote)
    {
        m_remote = &remote;
        std::vector<CQZIM> categories;
        // The system's name is part of each id, so the same category of two systems gives two
        // different items.
        for (const GUID& category : {CategoryId::RemoteData, CategoryId::RemoteDevices, CategoryId::RemoteScales})
            categories.emplace_back(ItemType::Category, category, remote.Name().c_str());
        FolderItem::Initialize(remote.Name(), HostIcon::RemoteSystem, std::move(categories));
    }

    STDMETHODIMP GetIcon(IconKind kind, HICON* icon) noexcept override
    {
        // An overlay is shown only while the state is below Undetermined. In all other cases the
        // base answers, which has an icon for Normal and Selected and none for an overlay.
        if (kind < IconKind::NormalOverlay || m_remote->State() >= ConnectionState::Undetermined)
            return FolderItem::GetIcon(kind, icon);
        return HostCall([&] { RequireOut(icon) = LoadSharedIcon(SharedIcon::ErrorOverlay); });
    }

private:
    CqzComPtr<RemoteSystem> m_remote;
};

class StoreItem : public PlainItemUI, public IzxRmBindable
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    static InterfaceMap<StoreItem> GetInterfaceMap() noexcept
    {
        using Entry = InterfaceEntry<StoreItem>;
        // The chain leads on to the base's map. Without it, a query for the item UI interfaces
        // would find nothing here.
        static constexpr Entry Map[] = {Entry::Simple<IzxRmBindable>(), Entry::Chain<PlainItemUI>()};
        return Map;
    }

    void Initialize(IzxsObject& object)
    {
        // The name stays empty, because GetName reads it from the store object each time.
        Describe({}, HostIcon::StoreObject, FolderFlags);
        m_object = &object;
    }

    STDMETHODIMP GetName(BSTR* name) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(name);
            TaskMemPtr<wchar_t> text;
            ThrowIfFailed(m_object->GetStringAttribute(StoreAttr::Name, text.Put()));
            result = BstrHolder(text.Get()).Detach();
        });
    }

    STDMETHODIMP GetSystemObject(IUnknown** object) noexcept override
    {
        return m_object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(object));
    }

    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept override
    {
        return HostCall([&] {
            RequireOut(objects);
            UINT32 capacity = RequireOut(count);
            // The first call passes no buffer and only learns the size. A failure here counts as
            // having no children, not as an error.
            if (FAILED(m_object->GetReferenceArray(StoreAttr::Children, 0, nullptr, &capacity)) || capacity == 0)
                return;

            // With three children, this allocates three pointers, and the second call fills them
            // and writes the count. The holder keeps the array until that has succeeded, and then
            // the caller owns it.
            auto children = AllocateTaskArray<IzxsObject*>(capacity);
            ThrowIfFailed(m_object->GetReferenceArray(StoreAttr::Children, capacity, children.Get(), count));
            *objects = reinterpret_cast<IUnknown**>(children.Detach());
        });
    }

    STDMETHODIMP Bind(IzxRemoteObject* remote) noexcept override
    {
        // Replaces an earlier connection. Until RemoteSystem::Adopt or another caller binds one,
        // GetRemoteInterface fails with E_FAIL.
        m_remote = remote;
        return S_OK;
    }

    STDMETHODIMP GetRemoteInterface(IzxRemoteSystem** system) noexcept override
    {
        return m_remote ? m_remote->QueryInterface(__uuidof(IzxRemoteSystem), reinterpret_cast<void**>(system))
                        : E_FAIL;
    }

private:
    CqzComPtr<IzxsObject> m_object;
    CqzComPtr<IzxRemoteObject> m_remote;
};

class UpdateServiceItem : public PlainItemUI
{
public:
    void Initialize(Host& host)
    {
        Describe(L"Update Service", SharedIcon::SoftwarePackage);
        m_host = &host;
    }

    // Answers all commands alike, whatever their GUID and number.
    STDMETHODIMP ExecuteCommand(GUID, INT32) noexcept override
    {
        return HostCall([&] { m_host->Acknowledge(L"look for software updates"); });
    }

private:
    // Not counted as a reference, so the host has to outlive the item.
    Host* m_host = nullptr;
};

template <class Item, class... Args>
CqzComPtr<IUnknown> Aggregate(ItemNode& outer, Args&&... args)
{
    // The pointer owns the object before Initialize runs, so an exception there releases it.
    // Initialize is not virtual and is found through the concrete class.
    const CqzComPtr<CQZComPolyObject<Item>> object = new CQZComPolyObject<Item>(&outer);
    object->Contained().Initialize(std::forward<Args>(args)...);
    return object;
}

} // namespace

CqzComPtr<IUnknown> CreateOwnItemUI(Host& host, ItemNode& node, IzxsObject* object)
{
    const CQZIM& id = node.Id();
    if (id.type == ItemType::StoreObject)
    {
        // A given object saves opening the store.
        const CqzComPtr<IzxsObject> found = object ? object : FindStoreObject(host, GetSystemName(id), id.instance);
        return found ? Aggregate<StoreItem>(node, *found) : nullptr;
    }
    if (id.type == ItemType::UpdateService)
        return Aggregate<UpdateServiceItem>(node, host);

    // The ids are gathered while looking for a match, and the folder is checked only after the
    // loop, when the list is complete. With systems A and B, the id of B returns its item with
    // just A gathered, whereas the folder's id gets both as children.
    std::vector<CQZIM> systems;
    for (const CqzComPtr<RemoteSystem>& remote : host.Remotes())
    {
        if (remote->Id() == id)
            return Aggregate<RemoteSystemItem>(node, *remote);
        systems.push_back(remote->Id());
    }
    if (id == RemoteSystem::FolderId())
        return Aggregate<FolderItem>(node, L"Remote Systems", HostIcon::RemoteSystems, std::move(systems));
    return nullptr;
}

CqzComPtr<IzxsObject> FindStoreObject(Host& host, std::wstring_view system, const GUID& id)
{
    CqzComPtr<IzxsConfiguration> store;
    host.Store().Open(std::wstring(system), store.Put());

    CqzComPtr<IzxsObject> object;
    // The result of opening is not looked at. A store that could not be opened shows as a null
    // pointer.
    return store && SUCCEEDED(store->GetObject(id, object.Put())) ? object : nullptr;
}

} // namespace standin
