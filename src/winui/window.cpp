#include "winui/window.h"

#include "qz/pkw/osdep/hresult.h"
#include "winui/module_handles.h"

#include <utility>

namespace winui
{
namespace
{

// Windows does not unregister the classes of a library that is unloaded.
class WindowClass : qz::pkw::Noncopyable
{
public:
    static constexpr wchar_t Name[] = L"zxWindow";

    explicit WindowClass(WNDPROC procedure) noexcept
    {
        WNDCLASSW description{CS_DBLCLKS, procedure};
        description.hInstance = GetModuleInstance();
        description.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        description.lpszClassName = Name;
        ::RegisterClassW(&description);
    }

    ~WindowClass() { ::UnregisterClassW(Name, GetModuleInstance()); }
};

HWND CreateWindowOfClass(const wchar_t* className, const WindowOptions& options, void* object) noexcept
{
    ::SetLastError(ERROR_SUCCESS);
    return ::CreateWindowExW(options.extendedStyle, className, options.title, options.style, options.position.x,
                             options.position.y, options.size.cx, options.size.cy, options.parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(options.id)), GetModuleInstance(), object);
}

[[noreturn]] void ThrowCreationError()
{
    const DWORD error = ::GetLastError();
    ThrowHResult(error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error));
}

} // namespace

HWND CreateControl(const wchar_t* className, const WindowOptions& options)
{
    const HWND control = CreateWindowOfClass(className, options, nullptr);
    if (!control)
        ThrowCreationError();
    return control;
}

Window::~Window()
{
    if (m_handle)
        ::SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    Destroy();
}

HWND Window::Create(const WindowOptions& options)
{
    static const WindowClass windowClass(Procedure);

    // Counting as a handler keeps OnFinalMessage from an object whose window never came to be.
    ++m_runningHandlers;
    const HWND window = CreateWindowOfClass(WindowClass::Name, options, this);
    --m_runningHandlers;

    ThrowIfFailed(std::exchange(m_creationError, S_OK));
    if (!window)
        ThrowCreationError();
    return window;
}

void Window::Destroy() noexcept
{
    if (m_handle)
        ::DestroyWindow(m_handle);
}

LRESULT Window::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    if (id == WM_NCCREATE)
    {
        auto* created = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->m_handle = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }

    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Dispatch(window, {id, wParam, lParam}) : ::DefWindowProcW(window, id, wParam, lParam);
}

LRESULT Window::Dispatch(HWND window, const Message& message) noexcept
{
    constexpr LRESULT RefuseCreation = -1;

    ++m_runningHandlers;
    MessageResult result = 0;
    const HRESULT error = HostCall([&] { result = OnMessage(message); });
    if (message.id == WM_CREATE && FAILED(error))
    {
        m_creationError = error;
        result = RefuseCreation;
    }
    if (!result)
        result = ::DefWindowProcW(window, message.id, message.wParam, message.lParam);

    if (message.id == WM_NCDESTROY)
    {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_handle = nullptr;
    }
    if (--m_runningHandlers == 0 && !m_handle)
        OnFinalMessage();
    return *result;
}

void FillParent(HWND child) noexcept
{
    RECT area{};
    if (::GetClientRect(::GetParent(child), &area))
        ::MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
}

RECT GetChildRect(HWND child) noexcept
{
    RECT bounds{};
    ::GetWindowRect(child, &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

} // namespace winui
