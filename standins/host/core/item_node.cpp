#include "standins/host/core/item_node.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/task_memory.h"
#include "standins/system/list_enumerator.h"

namespace standin
{
namespace
{

std::atomic<std::size_t> g_liveNodes = 0;

} // namespace

ItemNode::ItemNode(const QZIM& id) : m_id(id)
{
    ++g_liveNodes;
}

ItemNode::~ItemNode()
{
    --g_liveNodes;
}

std::size_t ItemNode::LiveCount() noexcept
{
    return g_liveNodes;
}

std::wstring ItemNode::Name()
{
    BstrHolder name;
    ItemUI()->GetName(name.Put());
    return std::wstring(name.View());
}

UINT32 ItemNode::Flags()
{
    UINT32 flags = 0;
    return SUCCEEDED(ItemUI()->GetStateFlags(&flags)) ? flags : 0;
}

bool ItemNode::HasUnsavedChanges()
{
    const auto persistable = Query<IzxPersistableItem>(this);
    return persistable && persistable->HasNoUnsavedChanges() == S_OK;
}

std::optional<std::wstring> ItemNode::InitialRenameName()
{
    BstrHolder name;
    if (const auto itemUI = Query<IzxItemUI3>(this); itemUI && SUCCEEDED(itemUI->GetInitialRenameName(name.Put())))
        return std::wstring(name.View());
    return (Flags() & ItemState::Renamable) ? std::optional(Name()) : std::nullopt;
}

Objects ItemNode::Plugins() const
{
    const std::scoped_lock lock(m_lock);
    return m_plugins;
}

// The old ones are released with the argument, after the lock.
void ItemNode::SetPlugins(Objects plugins)
{
    const std::scoped_lock lock(m_lock);
    m_plugins.swap(plugins);
}

void ItemNode::SetServices(Objects services)
{
    const std::scoped_lock lock(m_lock);
    m_services.swap(services);
}

HRESULT ItemNode::QueryInterface(REFIID iid, void** out) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(out);
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IzxHostNode))
        {
            result = CqzComPtr<IzxHostNode>(this).Detach();
            return S_OK;
        }
        if (m_inner && m_inner->QueryInterface(iid, out) == S_OK)
            return S_OK;

        std::unique_lock lock(m_lock);
        const Objects services = m_services;
        lock.unlock();
        for (const CqzComPtr<IUnknown>& service : services)
        {
            if (service->QueryInterface(iid, out) == S_OK)
                return S_OK;
        }
        return E_NOINTERFACE;
    });
}

ULONG ItemNode::Release() noexcept
{
    const ULONG count = ReleaseRef();
    if (count == 0)
    {
        // The item UI may still call its outer object while it is destroyed.
        ProtectDestruction();
        m_inner.Reset();
        delete this;
    }
    return count;
}

HRESULT ItemNode::GetItemObject(IUnknown** item) noexcept
{
    return QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(item));
}

HRESULT ItemNode::EnumPlugins(IEnumUnknown** plugins) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(plugins);
        result = EnumerateObjects(Plugins()).Detach();
    });
}

CqzComPtr<IEnumUnknown> EnumerateObjects(Objects objects)
{
    return CreateComObject<ListEnumerator<IEnumUnknown, CqzComPtr<IUnknown>, IUnknown*>>(std::move(objects));
}

Objects AdoptObjects(IUnknown** array, UINT32 count)
{
    const TaskMemPtr<IUnknown*> memory(array);
    Objects objects(array ? count : 0);
    for (std::size_t i = 0; i < objects.size(); ++i)
        *objects[i].Put() = array[i];
    return objects;
}

} // namespace standin
