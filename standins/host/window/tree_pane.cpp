#include "standins/host/window/tree_pane.h"

#include "qz/pkw/scope_exit.h"
#include "standins/host/core/look.h"
#include "standins/host/settings/operation_text.h"
#include "standins/resources/host_icons.h"

#include <algorithm>
#include <utility>

namespace standin
{
namespace
{

constexpr int RowHeight = 20;
constexpr int IdleSelectionPercent = 28;
constexpr std::size_t MostChildrenOpenedAtOnce = 50;

// Hardware and systems show at once; the objects of the store, which are many, when the user asks.
bool OpensByItself(const TreeItem& item)
{
    return item.children.size() <= MostChildrenOpenedAtOnce &&
           std::ranges::any_of(item.children,
                               [](const auto& child) { return child->node->Id().type != ItemType::StoreObject; });
}

// The control's own grey hardly shows which item the other pane belongs to.
LRESULT OnCustomDraw(NMTVCUSTOMDRAW& draw)
{
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;

    if ((draw.nmcd.uItemState & CDIS_SELECTED) && ::GetFocus() != draw.nmcd.hdr.hwndFrom)
    {
        draw.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        draw.clrTextBk = Tint(::GetSysColor(COLOR_HIGHLIGHT), IdleSelectionPercent);
    }
    return CDRF_DODEFAULT;
}

} // namespace

TreePane::TreePane(Host& host, HWND parent)
    : m_host(host),
      m_control(CreateChild(parent, WC_TREEVIEWW,
                            WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                                TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT))
{
    TreeView_SetImageList(m_control, host.Icons().Handle(), TVSIL_NORMAL);
    TreeView_SetItemHeight(m_control, Scaled(RowHeight));
}

TreePane::~TreePane()
{
    m_following = true;
    ::DestroyWindow(m_control);
}

void TreePane::ShowTree()
{
    const TreeItem* root = m_host.Tree().Root();
    if (!root)
        return;

    {
        const qz::pkw::ScopeExit done([this, was = std::exchange(m_following, true)] { m_following = was; });
        // Opening an item scrolls its children into sight, and the user has not asked for that.
        const NodePtr topNode = NodeOf(TreeView_GetFirstVisible(m_control));
        ShowChildren(*root, m_root);
        const Row* topRow = FindRow(m_root, topNode.Get());
        TreeView_SelectSetFirstVisible(m_control, topRow ? topRow->handle : TreeView_GetRoot(m_control));
    }

    // At the start, and when the selected item has gone out of sight.
    const NodePtr& selected = m_host.Selected().Item();
    if (!m_root.children.empty() && (!selected || !FindRow(m_root, selected.Get())))
        m_host.Thread().Post(
            [&host = m_host, first = m_root.children.front()->node] { host.Selected().Select(first); });
    ShowSelection();
}

// The user's pick stays in sight until the host has taken it up, though the tree changes meanwhile.
void TreePane::ShowSelection()
{
    if (m_chosen)
        return;
    const qz::pkw::ScopeExit done([this, was = std::exchange(m_following, true)] { m_following = was; });
    const Row* row = FindRow(m_root, m_host.Selected().Item().Get());
    if (row && row->handle != TreeView_GetSelection(m_control))
    {
        TreeView_SelectItem(m_control, row->handle);
        TreeView_EnsureVisible(m_control, row->handle);
    }
}

void TreePane::StartRename(ItemNode& item)
{
    if (const Row* row = FindRow(m_root, &item))
    {
        ::SetFocus(m_control);
        m_focusedAt.reset();
        TreeView_EditLabel(m_control, row->handle);
    }
}

bool TreePane::SelectForMenu(POINT& screenPosition, bool byKeyboard)
{
    TVHITTESTINFO hit{.pt = screenPosition, .hItem = TreeView_GetSelection(m_control)};
    if (RECT label{}; byKeyboard && hit.hItem && TreeView_GetItemRect(m_control, hit.hItem, &label, TRUE))
    {
        screenPosition = {label.left, label.bottom};
        ::ClientToScreen(m_control, &screenPosition);
    }
    else
    {
        ::ScreenToClient(m_control, &hit.pt);
        TreeView_HitTest(m_control, &hit);
    }

    // This pick comes after any that still waits, and so replaces it.
    m_chosen = nullptr;
    const NodePtr node = NodeOf(hit.hItem);
    return node && m_host.Selected().Select(node);
}

winui::MessageResult TreePane::OnNotify(NMHDR& notification)
{
    switch (notification.code)
    {
    case TVN_SELCHANGEDW:
        // Later, because a question about unsaved changes must not come while the control tracks the mouse.
        if (!m_following)
        {
            m_chosen = NodeOf(reinterpret_cast<const NMTREEVIEWW&>(notification).itemNew.hItem);
            m_host.Thread().Post([this] { FollowUserSelection(); });
        }
        return 0;
    case NM_CUSTOMDRAW:
        return OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(notification));
    case NM_SETFOCUS:
        m_focusedAt = ::GetMessageTime();
        return std::nullopt;
    case TVN_KEYDOWN:
        return OnKey(reinterpret_cast<const NMTVKEYDOWN&>(notification).wVKey);
    case TVN_BEGINLABELEDITW:
        return !OnBeginRename(reinterpret_cast<const NMTVDISPINFOW&>(notification).item.hItem);
    case TVN_ENDLABELEDITW:
        OnEndRename(reinterpret_cast<const NMTVDISPINFOW&>(notification).item);
        return FALSE; // the item says what it is called now
    default:
        return std::nullopt;
    }
}

// Rows that stay keep their handles, and with them their state.
void TreePane::ShowChildren(const TreeItem& item, Row& row)
{
    const bool wasEmpty = row.children.empty();
    std::multimap<const ItemNode*, std::unique_ptr<Row>> known;
    for (auto& child : std::exchange(row.children, {}))
        known.emplace(child->node.Get(), std::move(child));

    bool moved = false;
    for (const auto& child : item.children)
    {
        if (!child->IsVisible())
            continue;

        const int position = static_cast<int>(row.children.size());
        auto kept = known.extract(child->node.Get());
        Row& childRow =
            *row.children.emplace_back(kept ? std::move(kept.mapped()) : std::make_unique<Row>(child->node));
        if (!kept)
        {
            const TVINSERTSTRUCTW insertion{
                row.handle, TVI_LAST, {.item = {.mask = TVIF_PARAM, .lParam = reinterpret_cast<LPARAM>(&childRow)}}};
            childRow.handle = TreeView_InsertItem(m_control, &insertion);
        }
        moved |= kept && childRow.position != position;
        childRow.position = position;
        ShowItem(*child, childRow);
    }
    for (const auto& [node, gone] : known)
        TreeView_DeleteItem(m_control, gone->handle);

    if (moved || (!wasEmpty && !known.empty()))
    {
        constexpr PFNTVCOMPARE ByPosition = [](LPARAM a, LPARAM b, LPARAM) CALLBACK {
            return reinterpret_cast<const Row*>(a)->position - reinterpret_cast<const Row*>(b)->position;
        };
        TVSORTCB sort{row.handle, ByPosition, 0};
        TreeView_SortChildrenCB(m_control, &sort, FALSE);
    }
    if (wasEmpty && !row.children.empty() && &row != &m_root && OpensByItself(item))
        TreeView_Expand(m_control, row.handle, TVE_EXPAND);
}

void TreePane::ShowItem(const TreeItem& item, Row& row)
{
    if (std::exchange(row.revision, item.revision) != item.revision)
    {
        const auto imageOf = [&](IconKind kind) {
            Images& icons = m_host.Icons();
            HICON mark = item.loading ? LoadSharedIcon(HostIcon::LoadingOverlay) : nullptr;
            return icons.IndexOf(icons.Combine(icons.IconOf(*item.node->ItemUI(), kind), mark));
        };
        const TVITEMW change{.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                             .hItem = row.handle,
                             .pszText = const_cast<wchar_t*>(item.name.c_str()),
                             .iImage = imageOf(IconKind::Normal),
                             .iSelectedImage = imageOf(IconKind::Selected)};
        TreeView_SetItem(m_control, &change);
    }
    ShowChildren(item, row);
}

const TreePane::Row* TreePane::FindRow(const Row& top, const ItemNode* node)
{
    for (const auto& child : top.children)
    {
        if (const Row* found = child->node == node ? child.get() : FindRow(*child, node))
            return found;
    }
    return nullptr;
}

NodePtr TreePane::NodeOf(HTREEITEM handle) const
{
    TVITEMW item{.mask = TVIF_PARAM, .hItem = handle};
    return handle && TreeView_GetItem(m_control, &item) ? reinterpret_cast<const Row*>(item.lParam)->node : nullptr;
}

void TreePane::FollowUserSelection()
{
    // Quick picks post a call each, and the first takes up the last pick.
    const NodePtr chosen = std::exchange(m_chosen, nullptr);
    if (!chosen)
        return;
    if (!FindRow(m_root, chosen.Get()) || !m_host.Selected().Select(chosen))
        ShowSelection();
}

bool TreePane::OnKey(WORD key)
{
    const NodePtr node = NodeOf(TreeView_GetSelection(m_control));
    if (!node)
        return false;

    if (node->ItemUI()->HandleKeyMessage(WM_KEYDOWN, key, 0) == S_OK)
        return true;

    const bool copies = (key == 'C' || key == VK_INSERT) && ::GetKeyState(VK_CONTROL) < 0;
    if (copies)
        m_host.Copy(*node);
    else if (key == VK_F2)
        StartRename(*node);
    return copies;
}

bool TreePane::OnBeginRename(HTREEITEM handle)
{
    // Wine's control takes a click that only brings the focus back for a wish to rename, a double-click time later.
    if (m_focusedAt && static_cast<DWORD>(::GetMessageTime()) - *m_focusedAt < 2 * ::GetDoubleClickTime())
        return false;

    const std::optional<std::wstring> name = NodeOf(handle)->InitialRenameName();
    if (name)
        ::SetWindowTextW(TreeView_GetEditControl(m_control), name->c_str());
    return name.has_value();
}

void TreePane::OnEndRename(const TVITEMW& edited)
{
    if (!edited.pszText || !*edited.pszText)
        return;

    m_host.Thread().Post([&host = m_host, node = NodeOf(edited.hItem), name = std::wstring(edited.pszText)] {
        if (const HRESULT result = host.Rename(*node, name); FAILED(result) && !settings::IsCancellation(result))
            host.ShowMessage(node->Name() + L" could not be renamed. " + settings::DescribeFailure(result),
                             MB_ICONERROR);
    });
}

} // namespace standin
