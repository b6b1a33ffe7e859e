#include "winui/subclass.h"

#include "qz/pkw/osdep/hresult.h"

#include <commctrl.h>

#include <utility>

namespace winui
{

void Subclass::Attach(HWND window)
{
    Detach();
    if (!::SetWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this), 0))
        ThrowHResult(E_FAIL);
    m_handle = window;
}

void Subclass::Detach() noexcept
{
    if (const HWND window = std::exchange(m_handle, nullptr))
        ::RemoveWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this));
}

LRESULT Subclass::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR object, DWORD_PTR) noexcept
{
    auto* self = reinterpret_cast<Subclass*>(object);
    MessageResult result;
    if (id == WM_NCDESTROY)
        self->Detach();
    else if (FAILED(HostCall([&] { result = self->OnMessage({id, wParam, lParam}); })))
        result = 0;
    return result ? *result : ::DefSubclassProc(window, id, wParam, lParam);
}

} // namespace winui
