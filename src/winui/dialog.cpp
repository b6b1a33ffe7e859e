/*
 * Connects Windows dialog procedures to C++ objects. The object's address travels as the creation
 * parameter, is stored in the window on WM_INITDIALOG, and from then on leads Procedure to
 * Dispatch, which asks OnMessage first and the narrower handlers after it. Exceptions from
 * handlers are stopped before they reach Windows, and the handle is forgotten on WM_NCDESTROY, the
 * window's last message.
 */
#include "winui/dialog.h"

#include "qz/pkw/osdep/hresult.h"
#include "winui/module_handles.h"

namespace winui
{
namespace
{

constexpr INT_PTR NotOpened = -1;

// For these a dialog procedure returns the answer itself; for all others, that there is one.
bool IsAnsweredDirectly(UINT id) noexcept
{
    return id == WM_INITDIALOG || (id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC);
}

} // namespace

Dialog::~Dialog()
{
    if (!m_handle)
        return;
    ::SetWindowLongPtrW(m_handle, DWLP_USER, 0);
    ::DestroyWindow(m_handle);
}

INT_PTR Dialog::RunModal(UINT templateId, HWND owner) noexcept
{
    return RunModal(FindResourceModule(templateId, RT_DIALOG), templateId, owner);
}

INT_PTR Dialog::RunModal(HMODULE module, UINT templateId, HWND owner) noexcept
{
    m_modal = true;
    const INT_PTR result =
        ::DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
    // DialogBoxParamW gives 0 for an invalid owner and -1 for other failures; both become -1 here.
    return result > 0 ? result : NotOpened;
}

bool Dialog::CreateModeless(const DLGTEMPLATE& dialogTemplate, HWND parent) noexcept
{
    m_modal = false;
    return ::CreateDialogIndirectParamW(GetModuleInstance(), &dialogTemplate, parent, Procedure,
                                        reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR Dialog::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    if (id == WM_INITDIALOG)
    {
        reinterpret_cast<Dialog*>(lParam)->m_handle = window;
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG and find no object yet.
    if (!self)
        return FALSE;

    MessageResult result;
    const HRESULT error = HostCall([&] { result = self->Dispatch({id, wParam, lParam}); });
    if (id == WM_INITDIALOG && FAILED(error) && self->m_modal)
        ::EndDialog(window, NotOpened);
    if (id == WM_NCDESTROY)
        self->m_handle = nullptr;

    // An answer of 0 to WM_COMMAND, for instance, is stored in the window and reported with TRUE,
    // while no answer gives FALSE and lets Windows go on.
    if (!result || IsAnsweredDirectly(id))
        return result.value_or(FALSE);
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
    return TRUE;
}

MessageResult Dialog::Dispatch(const Message& message)
{
    if (const MessageResult result = OnMessage(message))
        return result;

    if (message.id == WM_INITDIALOG)
    {
        OnInitDialog();
        return m_modal; // only a modal dialog takes the focus
    }
    if (message.id != WM_COMMAND)
        return std::nullopt;

    const UINT control = LOWORD(message.wParam);
    // In a modeless dialog OK and Cancel are ordinary controls and go to OnCommand.
    if (!m_modal || (control != IDOK && control != IDCANCEL))
    {
        OnCommand(control, HIWORD(message.wParam));
    }
    else if (control == IDCANCEL || ::IsWindowEnabled(Control(IDOK))) // Enter can send a disabled button's command
    {
        if (control == IDOK)
            OnOk();
        ::EndDialog(m_handle, control);
    }
    return 0;
}

WideString GetText(HWND window)
{
    const int capacity = ::GetWindowTextLengthW(window);
    if (capacity <= 0)
        return {};
    WideString text(capacity, L'\0');
    // The reported length can exceed the real one, so the text is cut to the number of characters
    // copied.
    text.Erase(::GetWindowTextW(window, &text.At(0), capacity + 1));
    return text;
}

} // namespace winui
