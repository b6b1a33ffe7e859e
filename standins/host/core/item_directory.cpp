#include "standins/host/core/item_directory.h"

#include "framework/identity/store_object_qzim.h"
#include "sdk/item_ids.h"
#include "standins/host/core/host.h"
#include "standins/host/core/own_items.h"

#include <algorithm>
#include <utility>

namespace standin
{
namespace
{

constexpr std::chrono::milliseconds SentMessagePoll{5};

// The module names the objects of the store without their type.
CQZIM Normalized(const QZIM& id)
{
    CQZIM result(id);
    if (result.type == GUID_NULL)
        result.type = ItemType::StoreObject;
    return result;
}

// A test that fails the call has the host let go of its items as a host would that never tells their provider.
void Unregister(IUnknown* item)
{
    if (Backends::Calls().EnterQuietly("Host.UnregisterFromProvider") != S_OK)
        return;
    if (const auto itemUI = Query<IzxItemUI3>(item))
        itemUI->UnregisterFromProvider();
}

void UnregisterWithPlugins(ItemNode& node)
{
    for (const CqzComPtr<IUnknown>& plugin : node.Plugins())
        Unregister(plugin.Get());
    Unregister(&node);
}

} // namespace

void ItemDirectory::AddPluginSource(ItemExtension source)
{
    const std::scoped_lock lock(m_lock);
    m_pluginSources.push_back(std::move(source));
}

void ItemDirectory::AddServiceSource(ItemExtension source)
{
    const std::scoped_lock lock(m_lock);
    m_serviceSources.push_back(std::move(source));
}

NodePtr ItemDirectory::Get(const QZIM& id)
{
    return GetOrCreate(Normalized(id), nullptr);
}

NodePtr ItemDirectory::Get(IzxsObject& object)
{
    CQZIM id;
    return SUCCEEDED(MakeBoundObjectQZIM(id, &object)) ? GetOrCreate(id, &object) : nullptr;
}

NodePtr ItemDirectory::Find(const QZIM& id)
{
    const std::scoped_lock lock(m_lock);
    const auto found = m_slots.find(Normalized(id));
    return found != m_slots.end() && found->second.creator == 0 ? found->second.node : nullptr;
}

NodePtr ItemDirectory::FindByInstance(const GUID& instance)
{
    const std::scoped_lock lock(m_lock);
    for (const auto& [id, slot] : m_slots)
    {
        if (id.instance == instance && slot.creator == 0)
            return slot.node;
    }
    return nullptr;
}

void ItemDirectory::Renew(ItemNode& node)
{
    for (const CqzComPtr<IUnknown>& plugin : node.Plugins())
        Unregister(plugin.Get());
    AttachPlugins(node);
    if (const auto bindable = Query<IzxBindable2>(&node))
        bindable->RefreshBindingEx();
}

NodePtr ItemDirectory::Remove(const QZIM& id)
{
    const CQZIM key = Normalized(id);
    std::unique_lock lock(m_lock);
    Slot* slot = AwaitSlot(lock, key);
    if (!slot || slot->creator != 0)
        return nullptr;

    // The slot stays taken meanwhile, so that a successor registers only after this item has unregistered.
    NodePtr node = slot->node;
    slot->creator = ::GetCurrentThreadId();
    lock.unlock();
    UnregisterWithPlugins(*node);
    lock.lock();
    m_slots.erase(key);
    m_created.notify_all();
    return node;
}

void ItemDirectory::Close()
{
    std::unique_lock lock(m_lock);
    m_closed = true;
    const auto slots = std::exchange(m_slots, {});
    lock.unlock();

    for (const auto& [id, slot] : slots)
        UnregisterWithPlugins(*slot.node);
}

NodePtr ItemDirectory::GetOrCreate(const QZIM& id, IzxsObject* object)
{
    NodePtr node;
    std::unique_lock lock(m_lock);
    if (const Slot* slot = AwaitSlot(lock, id))
        return slot->node->m_inner ? slot->node : nullptr;
    if (m_closed)
        return nullptr;

    node = new ItemNode(id);
    Slot& slot = m_slots[id] = {node, ::GetCurrentThreadId()};
    lock.unlock();

    bool created = false;
    HostCall([&] { created = Create(*node, object); });

    lock.lock();
    slot.creator = 0;
    if (!created)
        m_slots.erase(id);
    m_created.notify_all();
    lock.unlock();

    if (!created)
        return nullptr;
    m_host.Tree().OnItemCreated(id);
    return node;
}

// Waits while another thread creates the item: two item UIs for one item would undo each other's registration.
ItemDirectory::Slot* ItemDirectory::AwaitSlot(std::unique_lock<std::mutex>& lock, const CQZIM& id)
{
    for (;;)
    {
        const auto found = m_slots.find(id);
        if (found == m_slots.end())
            return nullptr;
        if (found->second.creator == 0 || found->second.creator == ::GetCurrentThreadId())
            return &found->second;

        m_created.wait_for(lock, SentMessagePoll);

        // The creator may be sending a message to one of this thread's windows.
        lock.unlock();
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        lock.lock();
    }
}

bool ItemDirectory::Create(ItemNode& node, IzxsObject* object)
{
    const CQZIM& id = node.Id();
    if (m_host.Provider().CreateItemUI(&id, &node, node.m_inner.Put()) != S_OK)
        node.m_inner = CreateOwnItemUI(m_host, node, object);
    if (!node.ItemUI())
        return false;

    node.SetServices(Extend(node, m_serviceSources));
    AttachPlugins(node);
    if (RemoteSystem* remote = id.type == ItemType::Category ? m_host.FindRemote(GetSystemName(id)) : nullptr)
        remote->Adopt(node);
    if (const auto bindable = Query<IzxBindable2>(&node))
        bindable->RefreshBinding();
    return true;
}

Objects ItemDirectory::Extend(ItemNode& node, const Sources& sources)
{
    const Sources snapshot = [&] {
        const std::scoped_lock lock(m_lock);
        return sources;
    }();

    Objects objects;
    for (const ItemExtension& source : snapshot)
    {
        if (CqzComPtr<IUnknown> object = source(node))
            objects.push_back(std::move(object));
    }
    return objects;
}

// The provider's secondary item UIs come first.
void ItemDirectory::AttachPlugins(ItemNode& node)
{
    Objects plugins;
    for (CqzComPtr<IUnknown> plugin;
         m_host.Provider().CreateItemUIEx(&node.Id(), &node, plugins.size(), nullptr, plugin.Put()) == S_OK;)
    {
        plugins.push_back(plugin);
    }
    std::ranges::move(Extend(node, m_pluginSources), std::back_inserter(plugins));
    node.SetPlugins(std::move(plugins));
}

} // namespace standin
