#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/string.h"

#include <windows.h>

// The one copy of a typed password, which is overwritten before its memory is given back.
class PasswordText : qz::pkw::Noncopyable
{
public:
    PasswordText() = default;
    explicit PasswordText(HWND edit) { ReadFrom(edit); }
    ~PasswordText() { Wipe(); }

    void ReadFrom(HWND edit);

    const wchar_t* Data() const noexcept { return m_text.Data(); }
    bool IsEmpty() const noexcept { return m_text.IsEmpty(); }

    // Exact.
    bool operator==(const PasswordText& other) const noexcept { return m_text.View() == other.m_text.View(); }

private:
    void Wipe() noexcept;

    WideString m_text;
};

// Overwrites the copy that an edit control holds.
void WipeEditControl(HWND edit);
