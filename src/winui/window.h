#pragma once

#include "qz/pkw/noncopyable.h"

#include <windows.h>

#include <optional>

namespace winui
{

struct Message
{
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

// The answer to a message, or nothing to leave it to default processing.
using MessageResult = std::optional<LRESULT>;

struct WindowOptions
{
    HWND parent = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD extendedStyle = 0;
    const wchar_t* title = nullptr;
    POINT position{};
    SIZE size{};
    UINT id = 0; // of a child window
};

// A window of a class that the system knows, such as WC_LISTVIEW. Its parent destroys it. Throws when it fails.
HWND CreateControl(const wchar_t* className, const WindowOptions& options);

// A window whose messages go to an object. It has the arrow cursor and the window colour as its background.
class Window : qz::pkw::Noncopyable
{
public:
    // Destroys the window, which by then reaches no handler.
    virtual ~Window();

    // Throws when the window cannot be created, and what the handler of WM_CREATE threw.
    HWND Create(const WindowOptions& options);
    void Destroy() noexcept;

    // Null before Create and after the window was destroyed.
    HWND Handle() const noexcept { return m_handle; }

protected:
    Window() = default;

    // An exception ends the handling, with the answer 0.
    virtual MessageResult OnMessage(const Message& message) = 0;

    // The window is gone and no handler is running any more, so the object may delete itself.
    virtual void OnFinalMessage() noexcept {}

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Dispatch(HWND window, const Message& message) noexcept;

    HWND m_handle = nullptr;
    unsigned m_runningHandlers = 0;
    HRESULT m_creationError = S_OK;
};

// Moves a child over the whole client area of its parent.
void FillParent(HWND child) noexcept;

// The bounds of a child in its parent's client coordinates.
RECT GetChildRect(HWND child) noexcept;

} // namespace winui
