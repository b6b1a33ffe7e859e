#pragma once

#include "qz/pkw/noncopyable.h"

#include <windows.h>

#include <functional>

namespace standin
{

// Keeps the module from restarting the computer, by replacing its import of ExitWindowsEx. The request becomes the call
// "Host.ExitWindowsEx", with the flags and the reason as its arguments; a test fails it with HRESULT_FROM_WIN32 of the
// error that Windows would give. There is one guard at a time.
class RestartGuard : qz::pkw::Noncopyable
{
public:
    // Covers the program itself, into which a test may have linked the module's code. The function is called for each
    // request that succeeds.
    explicit RestartGuard(std::function<void()> onRestart);
    ~RestartGuard();

    // For as long as the image is loaded, also after the guard's end. False when it has no such import.
    static bool Cover(HMODULE image);

private:
    static BOOL WINAPI OnExitWindows(UINT flags, DWORD reason) noexcept;

    const std::function<void()> m_onRestart;
};

} // namespace standin
