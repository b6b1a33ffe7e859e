#pragma once

#include <windows.h>

namespace qz::pkw::osdep
{

// MessageBoxA on a thread of its own, so that none of the caller's windows gets a message meanwhile. It blocks until
// the box is closed. Answers 0 when the box cannot be shown.
int MessageBoxOnThread(HWND owner, const char* text, const char* caption, UINT style) noexcept;

} // namespace qz::pkw::osdep
