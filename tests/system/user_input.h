#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Finds things in the windows of another process, and works them through the system's input queue as a user would.
namespace zx::test
{

enum class MouseButton
{
    Left,
    Right
};

void Click(POINT onScreen, MouseButton button = MouseButton::Left);

// Presses and lets go of each key in turn, through Wine alone. Fit for keys on their own: Wine brings its key state in
// line with the display server's on focus and pointer crossings, so a key that the display server does not know of may
// be let go of early, which loses nothing unless other keys were to come while it is held.
void Press(std::initializer_list<BYTE> keys);

// Types keys held together, in the display server's names ("alt+F4"), at its keyboard into that top-level window, so
// that the display server and Wine agree on what is held. Returns once the typing has begun; the caller waits for what
// the keys do.
void PressAtKeyboard(HWND window, std::string_view keys);

// The first visible descendant of that class whose text is as given, if it is given. Null when there is none.
HWND FindControl(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);

// Positions on the screen.
POINT CenterOf(HWND window);
POINT CenterOfButton(HWND toolbar, int index);
std::optional<POINT> CenterOfRow(HWND tree, std::wstring_view partOfName);

bool IsButtonEnabled(HWND toolbar, int index);

} // namespace zx::test
