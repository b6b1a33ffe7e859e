#include "standins/host/window/help_window.h"

#include "sdk/shared_resources.h"
#include "standins/host/core/front_end.h"
#include "standins/host/core/images.h"
#include "standins/host/core/look.h"

namespace standin
{
namespace
{

// Pixels at 96 per inch.
constexpr SIZE InitialSize{620, 480};

} // namespace

void HelpWindow::Show(HWND owner, const std::wstring& address)
{
    if (!Handle())
    {
        RECT bounds{};
        ::GetWindowRect(owner, &bounds);
        const SIZE size{Scaled(InitialSize.cx), Scaled(InitialSize.cy)};
        const std::wstring title = std::wstring(HostName) + L" Help";
        Create({.parent = owner,
                .style = (WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX) | WS_CLIPCHILDREN,
                .title = title.c_str(),
                .position = {(bounds.left + bounds.right - size.cx) / 2, (bounds.top + bounds.bottom - size.cy) / 2},
                .size = size});
        ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadSharedIcon(SharedIcon::Help)));
        if (m_page.Create(Handle(), PageFlags))
            winui::FillParent(m_page.Handle());
    }
    m_page.Navigate(address.c_str());
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetActiveWindow(Handle());
}

bool HelpWindow::Translate(const MSG& message) noexcept
{
    if (!Handle() || message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE ||
        ::GetAncestor(message.hwnd, GA_ROOT) != Handle())
    {
        return false;
    }
    Close();
    return true;
}

winui::MessageResult HelpWindow::OnMessage(const winui::Message& message)
{
    if (message.id == WM_SIZE && m_page.Handle())
        winui::FillParent(m_page.Handle());
    else if (message.id == WM_SETFOCUS && m_page.Handle())
        ::SetFocus(m_page.Handle());
    return std::nullopt;
}

} // namespace standin
