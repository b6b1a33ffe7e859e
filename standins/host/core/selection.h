#pragma once

#include "sdk/item_view.h"
#include "standins/host/core/item_node.h"
#include "standins/host/core/menu.h"

#include <span>

namespace standin
{

class Host;

struct ItemView
{
    CqzComPtr<IzxItemView3> view;
    GUID kind{};
    std::wstring caption;
    HICON icon = nullptr;
    INT32 order = 0;
    HWND window = nullptr; // created when the view is first shown
};

// The selected item and its views, whose windows fill the front end's view parent. It belongs to the UI thread.
class Selection : qz::pkw::Noncopyable
{
public:
    explicit Selection(Host& host) : m_host(host) {}

    const NodePtr& Item() const noexcept { return m_item; }
    std::span<const ItemView> Views() const noexcept { return m_views; }
    const ItemView* FindView(const GUID& kind) const noexcept;
    const ItemView* ActiveView() const noexcept { return FindView(m_activeKind); }

    // Those of the item, and then those of its active view.
    Menu ReadEntries(MenuKind kind) const;

    // Shows the item's first view; null selects nothing. False when the user stays with the unsaved changes.
    bool Select(NodePtr item);

    // The same without a question: unsaved changes are lost.
    void Replace(NodePtr item);

    // Has the user save or discard the unsaved changes, if any. False when the user cancels or the save fails.
    bool ConfirmLeaving();

    // False when the item has no such view, or its window cannot be created.
    bool ShowView(const GUID& kind);

    // Asks the item for its views again. Those that it still has are kept as they are.
    void ReloadViews();

    // Fits the active view into the view parent.
    void Layout() const;

    // From any thread.
    std::vector<HWND> WindowsOf(const QZIM& id) const;

private:
    void Deactivate();
    void PublishWindows();

    Host& m_host;
    NodePtr m_item; // outlives its views, which hold no reference to it
    std::vector<ItemView> m_views;
    GUID m_activeKind{};

    mutable std::mutex m_lock; // guards the rest
    CQZIM m_windowsOwner;
    std::vector<HWND> m_windows;
};

} // namespace standin
