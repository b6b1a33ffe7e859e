#pragma once

#include "standins/host/settings/page.h"

namespace standin::settings
{

// Texts, icons and bars, laid out once and painted as often as need be.
class Drawing
{
public:
    struct Ink
    {
        HFONT font;
        COLORREF colour;
    };

    // At the largest, the width; the text wraps there.
    static SIZE Measure(const std::wstring& text, HFONT font, int width = SHRT_MAX);
    static int LineHeight();

    // Each answers the height that it takes.
    int AddText(const std::wstring& text, Ink ink, POINT origin, int width);
    int AddNotice(const Notice& notice, Ink ink, POINT origin, int width);

    void AddBar(const RECT& bounds, COLORREF colour);

    // How far the text of a notice stands from its origin.
    static int IndentOf(Severity severity);

    // Answers WM_PAINT, without flicker.
    void Paint(HWND window, COLORREF background, int scrolledBy = 0) const;

private:
    struct Shape
    {
        RECT bounds;
        Ink ink; // without a font, the colour fills the bounds
        std::wstring text;
        HICON icon = nullptr;
    };

    std::vector<Shape> m_shapes;
};

COLORREF AccentOf(Severity severity);

Drawing::Ink PlainInk();
Drawing::Ink BoldInk();
Drawing::Ink FaintInk();

} // namespace standin::settings
