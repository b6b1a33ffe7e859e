#include "framework/gdi/flicker_free_window.h"

#include "framework/gdi/paint_cache.h"

CqzFlickerFreeWnd::~CqzFlickerFreeWnd()
{
    if (Handle())
        ReleaseWindowPaintBuffers(Handle());
}

winui::MessageResult CqzFlickerFreeWnd::OnMessage(const winui::Message& message)
{
    switch (message.id)
    {
    case WM_PAINT:
        // A control that is given a device context is to draw into that one.
        if (message.wParam)
            return std::nullopt;
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_DESTROY:
        ReleaseWindowPaintBuffers(Handle());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void CqzFlickerFreeWnd::OnPaint() const
{
    const HWND window = Handle();
    const CqzPaintDC screen(window);
    const std::shared_ptr<PaintCache> cache = GetThreadPaintCache();
    const HDC buffer = cache->GetPaintBuffer(window, screen.Get());

    RECT client{};
    ::GetClientRect(window, &client);
    ::FillRect(buffer, &client, ::GetSysColorBrush(m_backgroundIndex));
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer), PRF_CLIENT);
    cache->FlushPaintBuffer();
}
