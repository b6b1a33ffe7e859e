/*
 * Carries out what the user asks of items and follows what the module reports about them. User
 * commands go through the item's own UI object, and the tree is then told to catch up. Reports may
 * arrive on any thread: the tree is notified directly, while work on the selection is posted to
 * the UI thread, except for a lone request to show a view made on that thread. Posted work carries
 * an identity or a reference, and looks the item up again in the directory, the tree or the
 * selection before acting.
 */
#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/clipboard.h"
#include "standins/host/core/host.h"
#include "standins/host/core/report.h"

#include <fstream>

namespace standin
{
namespace
{

// Ancestors come before their descendants.
void Collect(const TreeItem& item, std::vector<NodePtr>& nodes)
{
    for (const auto& child : item.children)
    {
        nodes.push_back(child->node);
        Collect(*child, nodes);
    }
}

} // namespace

HRESULT Host::Run(const MenuEntry& entry)
{
    // The menu may be rebuilt while the command runs.
    const std::wstring label = entry.Label();
    const HRESULT result = entry.Execute();
    // S_FALSE is a success code, so SUCCEEDED would not tell it from S_OK. The caller still gets
    // it unchanged.
    if (result == S_FALSE)
        Acknowledge(L"run \"" + label + L'"');
    return result;
}

void Host::RunLater(const MenuEntry& entry)
{
    // The entry is captured by value, because the caller's menu may be gone when the posted work
    // runs.
    m_uiThread.Post([this, entry] { Run(entry); });
}

// Items below may defer their refresh until their ancestor's has reached them.
void Host::Refresh(ItemNode& item)
{
    // The list is complete before the first notification, so both rounds reach the same items in
    // the same order even if a handler changes the tree. An item without a place in the tree is
    // refreshed alone.
    std::vector<NodePtr> nodes{&item};
    if (const TreeItem* place = m_tree.Find(&item))
        Collect(*place, nodes);

    // Every item hears Refresh before any hears RefreshEnded. With children A and B, the calls are
    // item 0, A 1, B 1 for Refresh, then the same three for RefreshEnded; 0 marks the item that
    // was asked for.
    for (const HostEvent event : {HostEvent::Refresh, HostEvent::RefreshEnded})
    {
        for (const NodePtr& node : nodes)
            node->ItemUI()->Notify(event, node == &item ? 0 : 1);
    }
    m_tree.Reload(item.Id());
}

HRESULT Host::Rename(ItemNode& item, const std::wstring& name)
{
    const HRESULT result = item.ItemUI()->SetName(BstrHolder(name.c_str()).Get());
    // The tree is told whether or not the item accepted the name.
    m_tree.Notify(item.Id(), ItemEvent::NameChanged);
    return result;
}

// The item asks the user itself.
HRESULT Host::Delete(ItemNode& item)
{
    // An item that is not deletable is not called at all, and S_FALSE says that nothing happened.
    return (item.Flags() & ItemState::Deletable) ? item.ItemUI()->Delete(FALSE) : S_FALSE;
}

void Host::Copy(ItemNode& item)
{
    if (CanCopy(item) && !CopyToClipboard(item, m_frontEnd.MainWindow()))
        ShowMessage(item.Name() + L" could not be copied to the clipboard.", MB_ICONERROR);
}

void Host::CreateReport()
{
    const std::optional<std::filesystem::path> file = m_frontEnd.ChooseReportFile();
    if (!file || !m_tree.Root())
        return;

    std::ofstream stream(*file, std::ios::binary);
    stream << WriteHtmlReport(*m_tree.Root());
    // Closing flushes what is still buffered, so a full disk may show only here. The test below
    // also covers a file that could not be opened, since a failed stream stays failed.
    stream.close();
    if (stream)
        ShowMessage(L"The report was written to " + file->native() + L'.', MB_ICONINFORMATION);
    else
        ShowMessage(L"The report could not be written to " + file->native() + L'.', MB_ICONERROR);
}

int Host::ShowMessage(const std::wstring& text, UINT type, const std::wstring& caption)
{
    // Stands as the answer until the front end has given one.
    int answer = IDCANCEL;
    m_uiThread.Invoke([&] { answer = m_frontEnd.ShowMessage(text, caption, type); });
    return answer;
}

void Host::Acknowledge(const std::wstring& task)
{
    ShowMessage(L"The host was asked to " + task + L". This stand-in leaves that task to the real one.",
                MB_ICONINFORMATION);
}

void Host::OnItemEvents(const QZIM& id, UINT32 events, const void* parameter)
{
    // The GUID is copied now, since the caller's pointer may be invalid by the time posted work
    // runs. The parameter is read only when ShowView is among the events.
    const GUID view = (events & ItemEvent::ShowView) && parameter ? *static_cast<const GUID*>(parameter) : GUID_NULL;
    constexpr UINT32 OfTheSelection =
        ItemEvent::Select | ItemEvent::ShowView | ItemEvent::ViewsChanged | ItemEvent::CommandsChanged;
    // The tree gets only what is left after masking. NameChanged with Select, for example, sends
    // NameChanged to the tree and leaves Select to the code below.
    if (const UINT32 ofTheTree = events & ~(OfTheSelection | ItemEvent::Posted))
        m_tree.Notify(id, ofTheTree);

    // A view is shown at once, since the module sends it a message next. All else waits: the call may come from a view
    // that it would close.
    if (events == ItemEvent::ShowView && m_uiThread.IsCurrent())
        FollowItemEvents(id, events, view);
    else if (events & OfTheSelection)
        m_uiThread.Post([this, item = CQZIM(id), events, view] { FollowItemEvents(item, events, view); });
}

void Host::FollowItemEvents(const CQZIM& id, UINT32 events, const GUID& view)
{
    // The item may have been removed since the event was posted, so it is looked up anew. Once
    // exit is prepared, every id counts as unknown.
    const NodePtr item = m_exitPrepared ? nullptr : m_items.Find(id);
    if (item && (events & (ItemEvent::Select | ItemEvent::ShowView)))
        m_selection.Select(item);
    if (!item || item != m_selection.Item())
        return;

    // New views are loaded before one is shown, so that ShowView chooses among the current ones.
    if (events & ItemEvent::ViewsChanged)
        m_selection.ReloadViews();
    if (events & ItemEvent::ShowView)
        m_selection.ShowView(view);
    if (events & ItemEvent::CommandsChanged)
        m_frontEnd.OnCommandsChanged();
}

// The item is unregistered at once, and released on the UI thread.
void Host::OnItemRemoved(const QZIM& id)
{
    // A second removal of the same id finds nothing and ends here.
    NodePtr removed = m_items.Remove(id);
    if (!removed)
        return;

    m_uiThread.Post([this, item = std::move(removed)] {
        const TreeItem* place = m_tree.Find(item.Get());
        const NodePtr parent = place && place->parent ? place->parent->node : nullptr;
        if (parent)
            m_tree.Notify(parent->Id(), ItemEvent::ChildrenChanged);
        // The selection moves to the parent only if the directory still holds that very object.
        // When the parent has been removed as well, the selection is cleared.
        if (item == m_selection.Item())
            m_selection.Replace(parent && m_items.Find(parent->Id()) == parent ? parent : nullptr);
    });
}

} // namespace standin
