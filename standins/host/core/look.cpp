#include "standins/host/core/look.h"

namespace standin
{
namespace
{

constexpr int WholePercent = 100;
constexpr int HeadingPercent = 135;

LOGFONTW MessageFont()
{
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMessageFont;
}

HFONT CreateBoldFont(int sizePercent)
{
    LOGFONTW description = MessageFont();
    description.lfHeight = ::MulDiv(description.lfHeight, sizePercent, WholePercent);
    description.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&description);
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

HFONT BoldFont()
{
    static HFONT font = CreateBoldFont(WholePercent);
    return font;
}

HFONT HeadingFont()
{
    static HFONT font = CreateBoldFont(HeadingPercent);
    return font;
}

COLORREF Tint(COLORREF accent, int percent)
{
    const COLORREF base = ::GetSysColor(COLOR_WINDOW);
    const auto mix = [&](int own, int other) { return own + (other - own) * percent / WholePercent; };
    return RGB(mix(GetRValue(base), GetRValue(accent)), mix(GetGValue(base), GetGValue(accent)),
               mix(GetBValue(base), GetBValue(accent)));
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
