#pragma once

#include "sdk/provider.h"
#include "standins/host/core/item_node.h"

#include <condition_variable>
#include <functional>
#include <map>

struct IzxsObject;

namespace standin
{

class Host;

// Answers an object for the item, or null. It runs on the thread that creates the item, which may be a worker, when
// the item UI exists but is not yet bound. The object must not hold a reference to the node.
using ItemExtension = std::function<CqzComPtr<IUnknown>(ItemNode& node)>;

// Creates the item UIs and keeps them. Any thread may use it, and it calls the module with no lock held.
class ItemDirectory : qz::pkw::Noncopyable
{
public:
    explicit ItemDirectory(Host& host) : m_host(host) {}

    // Another plug-in's item UI for an item, such as a driver's for its device. Asked again when an item is renewed.
    void AddPluginSource(ItemExtension source);
    // An object whose interfaces the node answers as its own.
    void AddServiceSource(ItemExtension source);

    // Creates the item when there is none yet. Null when nobody serves it.
    NodePtr Get(const QZIM& id);
    NodePtr Get(IzxsObject& object);

    // Creates nothing.
    NodePtr Find(const QZIM& id);
    NodePtr FindByInstance(const GUID& instance);

    // Attaches the item's plug-ins anew and has it bind to them.
    void Renew(ItemNode& node);

    // Unregisters the item and hands over the directory's reference.
    NodePtr Remove(const QZIM& id);

    // Removes every item, and creates none afterwards.
    void Close();

private:
    struct Slot
    {
        NodePtr node;
        DWORD creator; // the thread that is creating the item, or 0
    };

    using Sources = std::vector<ItemExtension>;

    NodePtr GetOrCreate(const QZIM& id, IzxsObject* object);
    Slot* AwaitSlot(std::unique_lock<std::mutex>& lock, const CQZIM& id);
    bool Create(ItemNode& node, IzxsObject* object);
    Objects Extend(ItemNode& node, const Sources& sources);
    void AttachPlugins(ItemNode& node);

    Host& m_host;

    std::mutex m_lock; // guards the rest
    std::condition_variable m_created;
    std::map<CQZIM, Slot, QZIMLess> m_slots;
    Sources m_pluginSources;
    Sources m_serviceSources;
    bool m_closed = false;
};

} // namespace standin
