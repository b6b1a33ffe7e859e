#pragma once

#include "qz/pkw/string.h"
#include "winui/window.h"

namespace winui
{

// A dialog whose messages go to an object. OK and Cancel end a modal one.
class Dialog : qz::pkw::Noncopyable
{
public:
    // Destroys the window of a modeless dialog, which by then reaches no handler.
    virtual ~Dialog();

    // Null while the dialog is not open.
    HWND Handle() const noexcept { return m_handle; }

protected:
    Dialog() = default;

    // From a template of the resource module. Answers IDOK or IDCANCEL, or -1 when the dialog cannot be opened.
    INT_PTR RunModal(UINT templateId, HWND owner) noexcept;
    INT_PTR RunModal(HMODULE module, UINT templateId, HWND owner) noexcept;

    // False when the dialog cannot be created.
    bool CreateModeless(const DLGTEMPLATE& dialogTemplate, HWND parent) noexcept;

    // An exception from OnInitDialog closes a modal dialog with -1; one from OnOk leaves it open.
    virtual void OnInitDialog() {}
    virtual void OnOk() {}
    virtual void OnCommand(UINT /*controlId*/, UINT /*notification*/) {}

    // Comes before the three above, and keeps a message from them by answering it.
    virtual MessageResult OnMessage(const Message&) { return std::nullopt; }

    HWND Control(UINT id) const noexcept { return ::GetDlgItem(m_handle, static_cast<int>(id)); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    MessageResult Dispatch(const Message& message);

    HWND m_handle = nullptr;
    bool m_modal = false;
};

// The text of a window or control.
WideString GetText(HWND window);

} // namespace winui
