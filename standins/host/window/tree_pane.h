#pragma once

#include "standins/host/core/host.h"
#include "winui/window.h"

namespace standin
{

// The tree control, which shows what lies below the root of the host's tree. Its parent passes its notifications on.
class TreePane : qz::pkw::Noncopyable
{
public:
    TreePane(Host& host, HWND parent);
    ~TreePane();

    HWND Handle() const noexcept { return m_control; }

    void ShowTree();
    void ShowSelection();
    void StartRename(ItemNode& item);
    bool IsRenaming() const noexcept { return TreeView_GetEditControl(m_control) != nullptr; }

    // Selects the item under the mouse, or for the keyboard keeps the selected one and sets the position below it.
    // False when there is none, or the user stays with another.
    bool SelectForMenu(POINT& screenPosition, bool byKeyboard);

    winui::MessageResult OnNotify(NMHDR& notification);

private:
    struct Row
    {
        NodePtr node;
        HTREEITEM handle = TVI_ROOT;
        unsigned revision = 0;
        int position = 0;
        std::vector<std::unique_ptr<Row>> children;
    };

    void ShowChildren(const TreeItem& item, Row& row);
    void ShowItem(const TreeItem& item, Row& row);
    static const Row* FindRow(const Row& top, const ItemNode* node);
    NodePtr NodeOf(HTREEITEM handle) const;

    void FollowUserSelection();
    bool OnKey(WORD key);
    bool OnBeginRename(HTREEITEM handle);
    void OnEndRename(const TVITEMW& edited);

    Host& m_host;
    HWND m_control;
    Row m_root;
    std::optional<DWORD> m_focusedAt; // a message time; nothing when it got the focus for a rename
    bool m_following = false;         // the control is being changed to follow the host
    NodePtr m_chosen;                 // what the user picked in the control, until the host follows or refuses it
};

} // namespace standin
