#pragma once

#include "winui/window.h"

namespace standin
{

// From pixels at 96 per inch to those of the screen.
int Scaled(int pixels);

// The system's message font, the same in bold, and a larger, bold one. They last as long as the process.
HFONT TextFont();
HFONT BoldFont();
HFONT HeadingFont();

// A visible child control in the text font.
HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD extendedStyle = 0);

void Place(HWND child, const RECT& bounds);
int HeightOf(HWND window);

} // namespace standin
