#include "standins/host/settings/drawing.h"

#include "standins/host/core/images.h"
#include "standins/host/core/look.h"
#include "standins/resources/host_icons.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

using OwnedContext = qz::pkw::osdep::UniqueResource<HDC, ::DeleteDC>;
using OwnedBitmap = qz::pkw::osdep::UniqueResource<HBITMAP, ::DeleteObject>;

// An edit control's rules break a word that is longer than the line.
constexpr UINT TextLayout = DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
constexpr int IconGap = 6;
constexpr int FaintPercent = 62;

struct SeverityLook
{
    int icon;
    COLORREF accent;
};

// In the order of Severity.
constexpr SeverityLook SeverityLooks[] = {
    {0, RGB(0x84, 0x94, 0xA8)},
    {HostIcon::Success, RGB(0x3B, 0xA5, 0x5C)},
    {HostIcon::Information, RGB(0x2B, 0x7C, 0xD3)},
    {HostIcon::Warning, RGB(0xF5, 0xB8, 0x2E)},
    {HostIcon::Error, RGB(0xC4, 0x2B, 0x1C)},
};

int IconSize()
{
    return ::GetSystemMetrics(SM_CXSMICON);
}

void Fill(HDC context, const RECT& bounds, COLORREF colour)
{
    ::SetDCBrushColor(context, colour);
    ::FillRect(context, &bounds, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

} // namespace

SIZE Drawing::Measure(const std::wstring& text, HFONT font, int width)
{
    static const OwnedContext context(::CreateCompatibleDC(nullptr));
    RECT bounds{0, 0, std::max(width, 1), 0};
    ::SelectObject(context.Get(), font);
    ::DrawTextW(context.Get(), text.empty() ? L" " : text.c_str(), -1, &bounds, TextLayout | DT_CALCRECT);
    return {bounds.right, bounds.bottom};
}

int Drawing::LineHeight()
{
    static const int height = Measure({}, TextFont()).cy;
    return height;
}

int Drawing::AddText(const std::wstring& text, Ink ink, POINT origin, int width)
{
    const int height = Measure(text, ink.font, width).cy;
    m_shapes.push_back({{origin.x, origin.y, origin.x + width, origin.y + height}, ink, text});
    return height;
}

int Drawing::AddNotice(const Notice& notice, Ink ink, POINT origin, int width)
{
    if (const int icon = SeverityLooks[static_cast<std::size_t>(notice.severity)].icon)
    {
        const int top = origin.y + (LineHeight() - IconSize()) / 2;
        m_shapes.push_back(
            {.bounds = {origin.x, top, origin.x + IconSize(), top + IconSize()}, .icon = LoadSharedIcon(icon)});
    }
    const int indent = IndentOf(notice.severity);
    return AddText(notice.text, ink, {origin.x + indent, origin.y}, width - indent);
}

void Drawing::AddBar(const RECT& bounds, COLORREF colour)
{
    m_shapes.push_back({bounds, {nullptr, colour}});
}

int Drawing::IndentOf(Severity severity)
{
    return severity == Severity::None ? 0 : IconSize() + Scaled(IconGap);
}

void Drawing::Paint(HWND window, COLORREF background, int scrolledBy) const
{
    PAINTSTRUCT paint{};
    HDC screen = ::BeginPaint(window, &paint);
    RECT area = paint.rcPaint;
    const SIZE size{area.right - area.left, area.bottom - area.top};
    ::OffsetRect(&area, 0, scrolledBy);

    const OwnedBitmap bitmap(::CreateCompatibleBitmap(screen, size.cx, size.cy));
    const OwnedContext buffer(::CreateCompatibleDC(screen));
    HDC context = buffer.Get();
    ::SelectObject(context, bitmap.Get());
    ::SetWindowOrgEx(context, area.left, area.top, nullptr);
    ::SetBkMode(context, TRANSPARENT);
    Fill(context, area, background);

    for (const Shape& shape : m_shapes)
    {
        RECT bounds = shape.bounds;
        if (bounds.bottom <= area.top || bounds.top >= area.bottom)
            continue;

        if (shape.icon)
        {
            ::DrawIconEx(context, bounds.left, bounds.top, shape.icon, IconSize(), IconSize(), 0, nullptr, DI_NORMAL);
        }
        else if (shape.ink.font)
        {
            ::SelectObject(context, shape.ink.font);
            ::SetTextColor(context, shape.ink.colour);
            ::DrawTextW(context, shape.text.c_str(), -1, &bounds, TextLayout);
        }
        else
        {
            Fill(context, bounds, shape.ink.colour);
        }
    }
    ::BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, size.cx, size.cy, context, area.left, area.top, SRCCOPY);
    ::EndPaint(window, &paint);
}

COLORREF AccentOf(Severity severity)
{
    return SeverityLooks[static_cast<std::size_t>(severity)].accent;
}

Drawing::Ink PlainInk()
{
    return {TextFont(), ::GetSysColor(COLOR_WINDOWTEXT)};
}

Drawing::Ink BoldInk()
{
    return {BoldFont(), ::GetSysColor(COLOR_WINDOWTEXT)};
}

Drawing::Ink FaintInk()
{
    return {TextFont(), Tint(::GetSysColor(COLOR_WINDOWTEXT), FaintPercent)};
}

} // namespace standin::settings
