#include "standins/host/window/look.h"

namespace standin
{
namespace
{

constexpr int HeadingPercent = 135;

LOGFONTW MessageFont()
{
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMessageFont;
}

} // namespace

int Scaled(int pixels)
{
    static const int pixelsPerInch = [] {
        HDC screen = ::GetDC(nullptr);
        const int result = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return result;
    }();
    return ::MulDiv(pixels, pixelsPerInch, USER_DEFAULT_SCREEN_DPI);
}

HFONT TextFont()
{
    static const LOGFONTW description = MessageFont();
    static HFONT font = ::CreateFontIndirectW(&description);
    return font;
}

HFONT HeadingFont()
{
    static HFONT font = [] {
        LOGFONTW description = MessageFont();
        description.lfHeight = ::MulDiv(description.lfHeight, HeadingPercent, 100);
        description.lfWeight = FW_BOLD;
        return ::CreateFontIndirectW(&description);
    }();
    return font;
}

HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD extendedStyle)
{
    HWND child = winui::CreateControl(
        className,
        {.parent = parent, .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, .extendedStyle = extendedStyle});
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(TextFont()), FALSE);
    return child;
}

void Place(HWND child, const RECT& bounds)
{
    ::MoveWindow(child, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

int HeightOf(HWND window)
{
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    return bounds.bottom - bounds.top;
}

} // namespace standin
