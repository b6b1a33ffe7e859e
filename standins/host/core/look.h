#pragma once

#include "winui/window.h"

#include <mshtmhst.h>

namespace standin
{

// How the host shows an HTML page.
inline constexpr DWORD PageFlags = DOCHOSTUIFLAG_DPI_AWARE | DOCHOSTUIFLAG_NO3DBORDER;

// From pixels at 96 per inch to those of the screen.
int Scaled(int pixels);

// The system's message font, the same in bold, and a larger, bold one. They last as long as the process.
HFONT TextFont();
HFONT BoldFont();
HFONT HeadingFont();

// Some of the accent in the window colour, so that text stays readable on it in every colour scheme.
COLORREF Tint(COLORREF accent, int percent);

// A visible child control in the text font.
HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD extendedStyle = 0);

void Place(HWND child, const RECT& bounds);
int HeightOf(HWND window);

} // namespace standin
