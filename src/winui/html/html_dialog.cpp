/*
 * Puts a page viewer into a child dialog built from a template in memory. Create opens the empty
 * dialog first, because the viewer needs its window as parent, then chooses the viewer and sizes
 * it. From then on OnMessage passes size, focus and destruction on to the viewer.
 */
#include "winui/html/html_dialog.h"

#include "qz/pkw/osdep/hresult.h"
#include "winui/html/browser_viewer.h"
#include "winui/html/text_viewer.h"
#include "winui/module_handles.h"

namespace winui
{
namespace
{

// Windows wants a template aligned to a DWORD. The three zero words after the header mean no menu,
// the standard dialog class and no title.
struct alignas(DWORD) EmptyTemplate
{
    DLGTEMPLATE header{.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, .cx = 100, .cy = 100};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

std::unique_ptr<PageViewer> CreateViewer(HWND parent, DWORD hostFlags)
{
    if (HasHtmlEngine())
        return std::make_unique<BrowserViewer>(parent, hostFlags);
    return std::make_unique<TextViewer>(parent);
}

} // namespace

bool HtmlDialog::Create(HWND parent, DWORD hostFlags) noexcept
{
    const EmptyTemplate dialogTemplate;
    if (!CreateModeless(dialogTemplate.header, parent))
        return false;

    if (FAILED(HostCall([&] { m_viewer = CreateViewer(Handle(), hostFlags); })))
    {
        ::DestroyWindow(Handle());
        return false;
    }
    RECT area{};
    ::GetClientRect(Handle(), &area);
    // A WM_SIZE sent during creation found no viewer, so the first size is set here.
    m_viewer->Resize(area);
    return true;
}

void HtmlDialog::Navigate(const wchar_t* address) noexcept
{
    HostCall([&] { Require(m_viewer.get()).Navigate(address ? address : L""); });
}

void HtmlDialog::LoadFromResource(UINT id) noexcept
{
    HostCall([&] { Require(m_viewer.get()).LoadFromResource(FindResourceModule(id, RT_HTML), id); });
}

MessageResult HtmlDialog::OnMessage(const Message& message)
{
    if (!m_viewer)
        return std::nullopt;

    switch (message.id)
    {
    case WM_SIZE:
        m_viewer->Resize({0, 0, LOWORD(message.lParam), HIWORD(message.lParam)});
        return 0;
    case WM_SETFOCUS:
        m_viewer->Focus();
        return 0;
    case WM_DESTROY:
        // On WM_DESTROY the child windows still exist, so the viewer can close down in good order.
        m_viewer.reset();
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace winui
