#include "standins/host/core/item_tree.h"

#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/scope_exit.h"
#include "standins/host/core/host.h"

#include <utility>

namespace standin
{
namespace
{

// The tree's own marks, beside the bits of ItemEvent.
constexpr UINT32 Deep = 0x80000000; // list the children of everything below, too
constexpr UINT32 Seen = 0x40000000; // the item has a place in the tree

constexpr UINT32 Everything = ItemEvent::StateChanged | ItemEvent::ChildrenChanged | Deep;

bool IsLoadingChildren(ItemNode& node)
{
    BOOL loading = FALSE;
    const auto itemUI = Query<IzxItemUI5>(&node);
    return itemUI && SUCCEEDED(itemUI->IsLoadingChildren(&loading)) && loading;
}

void AppendChildren(IUnknown* parent, ItemDirectory& directory, std::vector<NodePtr>& children)
{
    const auto itemUI = Query<IzxItemUI3>(parent);
    const auto asyncUI = Query<IzxItemUI5>(parent);
    if (!itemUI)
        return;

    CqzComPtr<IEnumQZIM> ids;
    if (!asyncUI || asyncUI->EnumChildrenAsync(ids.Put()) == E_NOTIMPL)
        itemUI->EnumChildren(ids.Put());
    for (const CQZIM& id : ReadQZIMs(ids.Get()))
        children.push_back(directory.Get(id));

    IUnknown** array = nullptr;
    UINT32 count = 0;
    if (!asyncUI || asyncUI->GetDisplayChildrenAsObjectsAsync(&array, &count) == E_NOTIMPL)
        itemUI->GetDisplayChildrenAsObjects(&array, &count);
    for (const CqzComPtr<IUnknown>& object : AdoptObjects(array, count))
    {
        if (const auto storeObject = Query<IzxsObject>(object))
            children.push_back(directory.Get(*storeObject));
    }
}

// A damaged store can make an object its own descendant.
bool IsAtOrAbove(const NodePtr& node, const TreeItem* item)
{
    return item && (item->node == node || IsAtOrAbove(node, item->parent));
}

void AppendText(const TreeItem& item, std::size_t level, std::wstring& text)
{
    if (!item.IsVisible())
        return;
    text.append(2 * level, L' ').append(item.name) += L'\n';
    for (const auto& child : item.children)
        AppendText(*child, level + 1, text);
}

} // namespace

void ItemTree::Load()
{
    const CQZIM id(ItemType::ConfigurationTree, ItemId::ConfigurationTree);
    if (NodePtr node = m_root ? nullptr : m_host.Items().Get(id))
    {
        m_root = std::make_unique<TreeItem>(TreeItem{.node = std::move(node)});
        Update();
    }
}

void ItemTree::Notify(const QZIM& id, UINT32 events)
{
    {
        const std::scoped_lock lock(m_lock);
        m_pending[id] |= events;
    }
    Schedule();
}

void ItemTree::Reload(const QZIM& id)
{
    Notify(id, Everything);
}

// Workers create items by the hundred and report the parents afterwards, so this waits for that report.
void ItemTree::OnItemCreated(const QZIM& id)
{
    if (m_host.Thread().IsCurrent())
        return;
    const std::scoped_lock lock(m_lock);
    m_pending[id] |= ItemEvent::StateChanged;
}

// An item may report the end of its loading before it answers so.
void ItemTree::OnJobEnded()
{
    Schedule();
}

void ItemTree::Schedule()
{
    const std::scoped_lock lock(m_lock);
    if (!std::exchange(m_scheduled, true))
        m_host.Thread().Post([this] { Update(); });
}

void ItemTree::Update()
{
    {
        const std::scoped_lock lock(m_lock);
        m_scheduled = false;
    }

    // An item may show a message box while it lists its children, and so let the next update begin.
    m_updateAgain = true;
    if (std::exchange(m_updating, true))
        return;
    const qz::pkw::ScopeExit done([this] { m_updating = false; });

    while (std::exchange(m_updateAgain, false))
    {
        std::unique_lock lock(m_lock);
        Events pending = std::exchange(m_pending, {});
        lock.unlock();
        if (!m_root)
            return;

        if (UpdateItem(*m_root, pending, 0))
            m_host.Front().OnTreeChanged();
        ReportToParents(pending);
    }
}

// Answers whether anything was read anew.
bool ItemTree::UpdateItem(TreeItem& item, Events& pending, UINT32 inherited)
{
    UINT32 events = item.revision == 0 ? Everything & ~Deep : inherited;
    if (const auto found = pending.find(item.node->Id()); found != pending.end())
        events |= std::exchange(found->second, found->second | Seen);
    if (item.loading && !IsLoadingChildren(*item.node))
        events |= ItemEvent::LoadingEnded;

    if (events != 0)
    {
        const UINT32 oldFlags = std::exchange(item.flags, item.node->Flags());
        item.name = item.node->Name();
        ++item.revision;
        if ((events & (ItemEvent::ChildrenChanged | ItemEvent::LoadingEnded)) || oldFlags != item.flags)
            ListChildren(item);

        // An item that is loading waits with its slow work until it hears that its children are wanted.
        item.loading = IsLoadingChildren(*item.node);
        if (item.loading)
            item.node->ItemUI()->Notify(HostEvent::Expanded, 0);
    }

    bool changed = events != 0;
    for (const auto& child : item.children)
        changed |= UpdateItem(*child, pending, (events & Deep) ? Everything : 0);
    return changed;
}

// Children that stay keep their places; new ones are left for the caller to read.
void ItemTree::ListChildren(TreeItem& item)
{
    std::vector<NodePtr> nodes;
    if (!item.parent || (item.flags & ItemState::HasChildren))
    {
        Objects sources = item.node->Plugins();
        sources.emplace(sources.begin(), item.node);

        // One that fails must not keep the rest of the tree from being updated.
        for (const CqzComPtr<IUnknown>& source : sources)
            HostCall([&] { AppendChildren(source.Get(), m_host.Items(), nodes); });
    }
    if (!item.parent && !m_host.Remotes().empty())
        nodes.push_back(m_host.Items().Get(RemoteSystem::FolderId()));

    std::map<const ItemNode*, std::unique_ptr<TreeItem>> known;
    for (auto& child : std::exchange(item.children, {}))
        known[child->node.Get()] = std::move(child);

    for (NodePtr& node : nodes)
    {
        if (!node || IsAtOrAbove(node, &item))
            continue;
        std::unique_ptr<TreeItem>& kept = known[node.Get()];
        item.children.push_back(kept ? std::move(kept)
                                     : std::make_unique<TreeItem>(TreeItem{.node = std::move(node), .parent = &item}));
    }
}

// An item that its parent left out may have become fit to be listed.
void ItemTree::ReportToParents(const Events& pending)
{
    for (const auto& [id, events] : pending)
    {
        const NodePtr node = (events & Seen) ? nullptr : m_host.Items().Find(id);
        const auto itemUI = Query<IzxItemUI3>(node);
        CqzComPtr<IEnumQZIM> parents;
        if (!itemUI || !(node->Flags() & ItemState::Visible) || itemUI->EnumParents(parents.Put()) != S_OK)
            continue;

        // Only a parent in the tree is told, so that a cycle of parents cannot keep the tree busy.
        for (const CQZIM& parent : ReadQZIMs(parents.Get()))
        {
            if (FindIf([&](const TreeItem& item) { return item.node->Id() == parent; }))
                Notify(parent, ItemEvent::ChildrenChanged);
        }
    }
}

const TreeItem* ItemTree::FindIf(const std::function<bool(const TreeItem&)>& condition, const TreeItem* top) const
{
    const TreeItem* item = top ? top : Root();
    if (!item || !item->IsVisible())
        return nullptr;
    if (condition(*item))
        return item;

    for (const auto& child : item->children)
    {
        if (const TreeItem* found = FindIf(condition, child.get()))
            return found;
    }
    return nullptr;
}

const TreeItem* ItemTree::Find(const ItemNode* node) const
{
    return FindIf([&](const TreeItem& item) { return item.node == node; });
}

bool ItemTree::IsLoading() const
{
    return FindIf(&TreeItem::loading) != nullptr;
}

std::wstring ItemTree::ToText(const TreeItem* top) const
{
    std::wstring text;
    if (const TreeItem* item = top ? top : Root())
        AppendText(*item, 0, text);
    return text;
}

} // namespace standin
