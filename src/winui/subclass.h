#pragma once

#include "winui/window.h"

namespace winui
{

// Sees the messages of an existing window before its own procedure does, until either of the two is destroyed.
// Several may sit on one window; the last one attached comes first.
class Subclass : qz::pkw::Noncopyable
{
public:
    virtual ~Subclass() { Detach(); }

    // On the window's own thread. Throws when the window cannot be subclassed.
    void Attach(HWND window);
    void Detach() noexcept;

    HWND Handle() const noexcept { return m_handle; }

protected:
    Subclass() = default;

    // An exception ends the handling, with the answer 0. The object is not touched afterwards, so it may be gone.
    virtual MessageResult OnMessage(const Message& message) = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR object,
                                      DWORD_PTR) noexcept;

    HWND m_handle = nullptr;
};

} // namespace winui
