#include "standins/host/core/selection.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/command_ids.h"
#include "standins/host/core/host.h"

#include <algorithm>
#include <utility>

namespace standin
{
namespace
{

std::vector<ItemView> ReadViews(ItemNode& item)
{
    IUnknown** array = nullptr;
    UINT32 count = 0;
    if (const auto itemUI = Query<IzxItemUI2>(&item))
        itemUI->GetItemViews(ViewFlags::Tabbed, &array, &count);

    std::vector<ItemView> views;
    for (const CqzComPtr<IUnknown>& object : AdoptObjects(array, count))
    {
        ItemView entry{.view = Query<IzxItemView3>(object)};
        ViewId id{};
        if (!entry.view || FAILED(entry.view->GetViewId(&id)))
            continue;

        BstrHolder caption;
        entry.view->GetCaption(caption.Put());
        entry.view->GetIcon(&entry.icon);
        entry.view->GetExtraValue(&entry.order);
        entry.kind = id.guid;
        entry.caption = caption.View();
        views.push_back(std::move(entry));
    }
    std::ranges::stable_sort(views, {}, &ItemView::order);
    return views;
}

void CloseViews(const std::vector<ItemView>& views)
{
    for (const ItemView& entry : views)
    {
        if (entry.view && entry.window)
        {
            entry.view->NotifyClose();
            entry.view->DestroyWindow();
        }
    }
}

// The item's own command asks for a login or a password and offers a restart, but keeps its result to itself.
bool Save(ItemNode& item)
{
    const MenuEntry command{.command = {CommandGuid::Save}, .target = &item};
    if (!command.IsEnabled())
        return false;
    if (command.Execute() == S_FALSE)
        return SUCCEEDED(Query<IzxPersistableItem>(&item)->Save());
    return !item.HasUnsavedChanges();
}

} // namespace

const ItemView* Selection::FindView(const GUID& kind) const noexcept
{
    const auto found = std::ranges::find(m_views, kind, &ItemView::kind);
    return found != m_views.end() ? &*found : nullptr;
}

Menu Selection::ReadEntries(MenuKind kind) const
{
    Menu entries = ReadMenu(m_item.Get(), kind);
    if (const ItemView* active = ActiveView())
        std::ranges::move(ReadMenu(active->view.Get(), kind), std::back_inserter(entries));
    return entries;
}

bool Selection::Select(NodePtr item)
{
    if (item == m_item)
        return true;
    if (!ConfirmLeaving())
        return false;
    Replace(std::move(item));
    return true;
}

void Selection::Replace(NodePtr item)
{
    Deactivate();
    const NodePtr previous = std::exchange(m_item, std::move(item));
    CloseViews(std::exchange(m_views, {}));
    PublishWindows();
    ReloadViews();
}

bool Selection::ConfirmLeaving()
{
    const NodePtr item = m_item;
    if (!item || !item->HasUnsavedChanges())
        return true;

    switch (m_host.ShowMessage(item->Name() + L" has unsaved changes.\n\nDo you want to save them?",
                               MB_YESNOCANCEL | MB_ICONWARNING))
    {
    case IDYES:
        if (Save(*item))
            return true;
        m_host.ShowMessage(L"The changes could not be saved. Use Save to try again, or Revert to discard them.",
                           MB_ICONERROR);
        return false;
    case IDNO:
        if (const auto revertible = Query<IzxPersistableItem2>(item))
            revertible->Revert();
        return true;
    default:
        return false;
    }
}

bool Selection::ShowView(const GUID& kind)
{
    const auto found = std::ranges::find(m_views, kind, &ItemView::kind);
    if (found == m_views.end() || m_activeKind == kind)
        return found != m_views.end();

    // The module may dispatch messages in any of these calls, and the selection change under them.
    const NodePtr item = m_item;
    ItemView entry = *found;
    Deactivate();
    if (!entry.window)
    {
        if (FAILED(entry.view->ZvxCreateWindow(m_host.Front().ViewParent(), &entry.window)))
            entry.window = nullptr;
        const auto kept = std::ranges::find(m_views, entry.view, &ItemView::view);
        if (kept == m_views.end())
        {
            CloseViews({entry});
            return false;
        }
        kept->window = entry.window;
        PublishWindows();
    }

    if (entry.window)
    {
        m_activeKind = kind;
        Layout();
        ::ShowWindow(entry.window, SW_SHOWNA);
        entry.view->Activate();
        item->ItemUI()->Notify(HostEvent::ViewShown, 0);
    }
    m_host.Front().OnSelectionChanged();
    return entry.window != nullptr;
}

void Selection::ReloadViews()
{
    const NodePtr item = m_item;
    std::vector<ItemView> views = item ? ReadViews(*item) : std::vector<ItemView>();
    if (std::ranges::count(views, m_activeKind, &ItemView::kind) == 0)
        Deactivate();

    for (ItemView& entry : views)
    {
        if (const auto kept = std::ranges::find(m_views, entry.kind, &ItemView::kind); kept != m_views.end())
            entry = std::move(*kept);
    }
    CloseViews(std::exchange(m_views, std::move(views)));
    PublishWindows();

    if (!ActiveView() && !m_views.empty())
        ShowView(GUID(m_views.front().kind));
    else
        m_host.Front().OnSelectionChanged();
}

void Selection::Layout() const
{
    RECT area{};
    ::GetClientRect(m_host.Front().ViewParent(), &area);
    if (const ItemView* active = ActiveView())
        ::MoveWindow(active->window, 0, 0, area.right, area.bottom, TRUE);
}

std::vector<HWND> Selection::WindowsOf(const QZIM& id) const
{
    const std::scoped_lock lock(m_lock);
    return CompareQZIM(id, m_windowsOwner) == 0 ? m_windows : std::vector<HWND>();
}

void Selection::Deactivate()
{
    const ItemView* active = ActiveView();
    if (!active)
        return;

    const NodePtr item = m_item;
    const ItemView entry = *active;
    m_activeKind = GUID_NULL;
    entry.view->Deactivating();
    ::ShowWindow(entry.window, SW_HIDE);
    entry.view->Deactivate();
    item->ItemUI()->Notify(HostEvent::ViewHidden, 0);
}

void Selection::PublishWindows()
{
    const std::scoped_lock lock(m_lock);
    m_windowsOwner = m_item ? m_item->Id() : CQZIM();
    m_windows.clear();
    for (const ItemView& entry : m_views)
    {
        if (entry.window)
            m_windows.push_back(entry.window);
    }
}

} // namespace standin
