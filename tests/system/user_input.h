#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

// Finds things in the windows of another process, and works them through the system's input queue as a user would.
namespace zx::test
{

enum class MouseButton
{
    Left,
    Right
};

void Click(POINT onScreen, MouseButton button = MouseButton::Left);
void Press(std::initializer_list<BYTE> keys);
void PressTogether(BYTE modifier, BYTE key);

// The first visible descendant of that class whose text is as given, if it is given. Null when there is none.
HWND FindControl(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);

// Positions on the screen.
POINT CenterOf(HWND window);
POINT CenterOfButton(HWND toolbar, int index);
std::optional<POINT> CenterOfRow(HWND tree, std::wstring_view partOfName);

bool IsButtonEnabled(HWND toolbar, int index);

} // namespace zx::test
