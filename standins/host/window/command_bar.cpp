#include "standins/host/window/command_bar.h"

#include "standins/host/core/look.h"
#include "standins/host/window/window_ids.h"

#include <algorithm>

namespace standin
{
namespace
{

constexpr SIZE ButtonPadding{12, 10};

} // namespace

CommandBar::CommandBar(Host& host, HWND parent)
    : m_host(host), m_control(CreateChild(parent, TOOLBARCLASSNAMEW,
                                          TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_WRAPABLE | CCS_NODIVIDER |
                                              CCS_NORESIZE | CCS_NOPARENTALIGN))
{
    ::SendMessageW(m_control, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(m_control, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(host.Icons().Handle()));
    ::SendMessageW(m_control, TB_SETPADDING, 0, MAKELPARAM(Scaled(ButtonPadding.cx), Scaled(ButtonPadding.cy)));
}

// Buttons that look the same are kept: a button that is rebuilt between the press and the release of the mouse loses
// the click, and the item reports a change of its commands whenever it likes.
void CommandBar::ShowCommands()
{
    Menu entries = m_host.Selected().ReadEntries(MenuKind::Toolbar);

    std::vector<TBBUTTON> buttons;
    for (const MenuEntry& entry : entries)
    {
        const bool separates = entry.style == MenuItemStyle::Separator;
        buttons.push_back({.iBitmap = separates ? 0 : m_host.Icons().IndexOf(entry.icon),
                           .idCommand = ID_FIRST_TOOLBAR_ENTRY + static_cast<int>(buttons.size()),
                           .fsState = TBSTATE_ENABLED,
                           .fsStyle = static_cast<BYTE>(separates ? BTNS_SEP : BTNS_AUTOSIZE),
                           .iString = separates ? -1 : reinterpret_cast<INT_PTR>(entry.text.c_str())});
    }

    const auto looksSame = [](const MenuEntry& shown, const MenuEntry& next) {
        return shown.style == next.style && shown.text == next.text && shown.icon == next.icon;
    };
    const bool isSame = std::ranges::equal(m_entries, entries, looksSame);
    m_entries = std::move(entries);
    if (!isSame)
    {
        while (::SendMessageW(m_control, TB_DELETEBUTTON, 0, 0))
        {
        }
        ::SendMessageW(m_control, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    }
    ShowStates();
}

void CommandBar::ShowStates() const
{
    UINT id = ID_FIRST_TOOLBAR_ENTRY;
    for (const MenuEntry& entry : m_entries)
        ::SendMessageW(m_control, TB_ENABLEBUTTON, id++, entry.IsEnabled());
}

int CommandBar::FitInto(int width) const
{
    ::SetWindowPos(m_control, nullptr, 0, 0, width, std::max(1, HeightOf(m_control)), SWP_NOMOVE | SWP_NOZORDER);
    ::SendMessageW(m_control, TB_AUTOSIZE, 0, 0);

    RECT last{};
    if (!m_entries.empty())
        ::SendMessageW(m_control, TB_GETITEMRECT, m_entries.size() - 1, reinterpret_cast<LPARAM>(&last));
    return last.bottom;
}

const MenuEntry* CommandBar::Find(UINT id) const noexcept
{
    const UINT index = id - ID_FIRST_TOOLBAR_ENTRY;
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

const MenuEntry* CommandBar::Find(const GUID& command) const noexcept
{
    const auto found = std::ranges::find(m_entries, CommandId{command}, &MenuEntry::command);
    return found != m_entries.end() ? &*found : nullptr;
}

POINT CommandBar::MenuPosition(UINT id) const
{
    RECT button{};
    ::SendMessageW(m_control, TB_GETRECT, id, reinterpret_cast<LPARAM>(&button));
    POINT position{button.left, button.bottom};
    ::ClientToScreen(m_control, &position);
    return position;
}

} // namespace standin
