#include "standins/host/settings/page_pane.h"

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/scope_exit.h"
#include "standins/host/core/look.h"
#include "standins/host/settings/page_layout.h"

#include <algorithm>
#include <utility>

namespace standin::settings
{
namespace
{

constexpr int LinesPerStep = 2;
constexpr int StepsPerNotch = 2;

constexpr std::pair<WPARAM, int> ScrollKeys[] = {
    {VK_PRIOR, SB_PAGEUP},
    {VK_NEXT, SB_PAGEDOWN},
    {VK_HOME, SB_TOP},
    {VK_END, SB_BOTTOM},
};

int Step()
{
    return LinesPerStep * Drawing::LineHeight();
}

// The notifications of different kinds of control share their numbers.
struct EditorNotifications
{
    UINT changed;
    UINT focused;
};

EditorNotifications NotificationsOf(Editor editor) noexcept
{
    if (editor == Editor::Options)
        return {CBN_SELCHANGE, CBN_SETFOCUS};
    if (editor == Editor::CheckBox)
        return {BN_CLICKED, BN_SETFOCUS};
    return {EN_CHANGE, EN_SETFOCUS};
}

} // namespace

void PagePane::Invalidate()
{
    m_isStale = true;
    if (Handle())
        ::InvalidateRect(Handle(), nullptr, FALSE);
}

void PagePane::TakeFocus()
{
    EnsureLayout();
    HWND first = ::GetNextDlgTabItem(Handle(), nullptr, FALSE);
    ::SetFocus(first ? first : Handle());
}

winui::MessageResult PagePane::OnMessage(const winui::Message& message)
{
    switch (message.id)
    {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        HostCall([this] { EnsureLayout(); }); // a window that is not painted asks again at once
        m_drawing.Paint(Handle(), ::GetSysColor(COLOR_WINDOW), m_scrolledBy);
        return 0;
    case WM_SIZE:
    case WM_SYSCOLORCHANGE:
        Invalidate();
        return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        ::SetBkColor(reinterpret_cast<HDC>(message.wParam), ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    case WM_COMMAND:
        OnCommand(reinterpret_cast<HWND>(message.lParam), HIWORD(message.wParam));
        return 0;
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<const NMHDR*>(message.lParam));
        return std::nullopt;
    case WM_LBUTTONDOWN:
        ::SetFocus(Handle());
        return 0;
    case WM_NEXTDLGCTL: // a multi-line edit takes its parent for a dialog, and sends it these two for Tab and Escape
        ::SetFocus(::GetNextDlgTabItem(::GetAncestor(Handle(), GA_ROOT), ::GetFocus(), message.wParam != 0));
        return 0;
    case WM_CLOSE:
        return 0;
    case WM_VSCROLL:
        Scroll(LOWORD(message.wParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(m_scrolledBy - ::MulDiv(GET_WHEEL_DELTA_WPARAM(message.wParam), StepsPerNotch * Step(), WHEEL_DELTA));
        return 0;
    case WM_KEYDOWN:
        for (const auto& [key, request] : ScrollKeys)
        {
            if (key == message.wParam)
                Scroll(request);
        }
        return 0;
    case WM_DESTROY:
        m_controls.Forget();
        return 0;
    default:
        return std::nullopt;
    }
}

void PagePane::OnCommand(HWND window, UINT notification)
{
    PageControls::Control* control = m_controls.Find(window);
    if (!control)
        return;

    const auto* row = std::get_if<PropertyRow>(&control->subject);
    const auto [changed, focused] = NotificationsOf(row ? row->editor : Editor::CheckBox);
    if (notification == focused)
    {
        Reveal(window);
    }
    else if (notification == changed && row)
    {
        control->wasJustTypedIn = true;
        m_model.Set(row->attribute, PageControls::TextOf(*control));
    }
    else if (const auto* command = std::get_if<CommandButton>(&control->subject); command && notification == BN_CLICKED)
    {
        m_onCommand(command->id);
    }
}

void PagePane::OnNotify(const NMHDR& notification)
{
    const PageControls::Control* control = m_controls.Find(notification.hwndFrom);
    const Table* table = control ? std::get_if<Table>(&control->subject) : nullptr;
    if (!table)
        return;

    if (notification.code == NM_SETFOCUS && ::GetKeyState(VK_LBUTTON) >= 0)
        Reveal(control->window);
    if (notification.code == LVN_ITEMACTIVATE && !table->devices.empty())
        m_model.ShowChild(table->devices.at(ListView_GetNextItem(control->window, -1, LVNI_SELECTED)));
}

// A scroll bar that comes or goes changes the width, and asks for another pass.
void PagePane::EnsureLayout()
{
    while (std::exchange(m_isStale, false))
    {
        m_drawing = {};
        {
            m_controls.BeginPass(Handle(), m_scrolledBy, !m_model.IsBusy());
            const qz::pkw::ScopeExit endPass([this] { m_controls.EndPass(); });
            m_height = LayOutPage(m_model.CurrentPage(), ClientSize().cx, m_drawing, m_controls);
        }

        const SCROLLINFO range{.cbSize = sizeof(range),
                               .fMask = SIF_RANGE | SIF_PAGE,
                               .nMax = m_height - 1,
                               .nPage = static_cast<UINT>(ClientSize().cy)};
        ::SetScrollInfo(Handle(), SB_VERT, &range, TRUE);
        ScrollTo(m_scrolledBy);
    }
}

void PagePane::Scroll(int request)
{
    SCROLLINFO thumb{.cbSize = sizeof(thumb), .fMask = SIF_TRACKPOS};
    ::GetScrollInfo(Handle(), SB_VERT, &thumb);
    const int screenful = ClientSize().cy - Step();
    const std::pair<int, int> targets[] = {
        {SB_LINEUP, m_scrolledBy - Step()},
        {SB_LINEDOWN, m_scrolledBy + Step()},
        {SB_PAGEUP, m_scrolledBy - screenful},
        {SB_PAGEDOWN, m_scrolledBy + screenful},
        {SB_THUMBTRACK, thumb.nTrackPos},
        {SB_TOP, 0},
        {SB_BOTTOM, m_height},
    };
    for (const auto& [known, position] : targets)
    {
        if (known == request)
            ScrollTo(position);
    }
}

void PagePane::ScrollTo(int position)
{
    position = std::clamp<int>(position, 0, std::max<int>(0, m_height - ClientSize().cy));
    if (const int shift = std::exchange(m_scrolledBy, position) - position)
    {
        ::SetScrollPos(Handle(), SB_VERT, position, TRUE);
        ::ScrollWindowEx(Handle(), 0, shift, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void PagePane::Reveal(HWND control)
{
    const RECT bounds = winui::GetChildRect(control);
    const int height = ClientSize().cy;
    if (bounds.top < 0)
        ScrollTo(m_scrolledBy + bounds.top - Step());
    else if (bounds.bottom > height)
        ScrollTo(m_scrolledBy + std::min<int>(bounds.top, bounds.bottom - height + Scaled(PageMargin)));
}

SIZE PagePane::ClientSize() const
{
    RECT area{};
    ::GetClientRect(Handle(), &area);
    return {area.right, area.bottom};
}

} // namespace standin::settings
