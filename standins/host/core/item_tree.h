#pragma once

#include "standins/host/core/item_node.h"

#include <functional>
#include <map>
#include <memory>

namespace standin
{

class Host;

// A place in the tree. Pointers to it last until messages are next dispatched; hold the node for longer.
struct TreeItem
{
    bool IsVisible() const noexcept { return (flags & ItemState::Visible) != 0; }

    NodePtr node;
    TreeItem* parent = nullptr;
    std::wstring name;
    UINT32 flags = 0;
    bool loading = false;
    unsigned revision = 0;                           // changes whenever the item was read anew
    std::vector<std::unique_ptr<TreeItem>> children; // with the hidden ones, which may show later
};

// The whole tree, from the configuration tree item down, kept as the item UIs report it. It belongs to the UI thread.
class ItemTree : qz::pkw::Noncopyable
{
public:
    explicit ItemTree(Host& host) : m_host(host) {}

    // Until then, the host asks no item for its children.
    void Load();
    void Clear() noexcept { m_root.reset(); }

    // From any thread. The tree follows soon after.
    void Notify(const QZIM& id, UINT32 events);
    void Reload(const QZIM& id); // the item and all below it
    void OnItemCreated(const QZIM& id);
    void OnJobEnded();

    const TreeItem* Root() const noexcept { return m_root.get(); }

    // The first visible item, in tree order, that satisfies the condition.
    const TreeItem* FindIf(const std::function<bool(const TreeItem&)>& condition, const TreeItem* top = nullptr) const;
    const TreeItem* Find(const ItemNode* node) const;

    bool IsLoading() const;

    // The names of the visible items, one a line, with two blanks for each level.
    std::wstring ToText(const TreeItem* top = nullptr) const;

private:
    using Events = std::map<CQZIM, UINT32, QZIMLess>;

    void Schedule();
    void Update();
    bool UpdateItem(TreeItem& item, Events& pending, UINT32 inherited);
    void ListChildren(TreeItem& item);
    void ReportToParents(const Events& pending);

    Host& m_host;
    std::unique_ptr<TreeItem> m_root;
    bool m_updating = false;
    bool m_updateAgain = false;

    std::mutex m_lock; // guards the rest
    Events m_pending;
    bool m_scheduled = false;
};

} // namespace standin
