#include "devices/dialogs/password_text.h"

#include "winui/dialog.h"

void PasswordText::ReadFrom(HWND edit)
{
    Wipe();
    m_text = winui::GetText(edit);
}

void PasswordText::Wipe() noexcept
{
    if (!m_text.IsEmpty())
        ::SecureZeroMemory(&m_text.At(0), m_text.Length() * sizeof(wchar_t));
}

void WipeEditControl(HWND edit)
{
    // A text of the same length takes the place of the old one in the control's buffer.
    ::SetWindowTextW(edit, WideString(::GetWindowTextLengthW(edit), L' ').Data());
}
