#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

#include <oleauto.h>

#include <string_view>
#include <utility>

// Owns a BSTR, which may be null. Allocation failure throws std::bad_alloc.
class BstrHolder
{
public:
    BstrHolder() noexcept = default;
    explicit BstrHolder(const wchar_t* text); // null stays null
    explicit BstrHolder(const WideString& text) : BstrHolder(text.Data()) {}
    BstrHolder(const BstrHolder& other) : BstrHolder(other.m_text) {}
    BstrHolder(BstrHolder&& other) noexcept : m_text(other.Detach()) {}
    ~BstrHolder() { Reset(); }

    BstrHolder& operator=(BstrHolder other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }

    BSTR Get() const noexcept { return m_text; }
    explicit operator bool() const noexcept { return m_text != nullptr; }
    UINT Length() const noexcept { return ::SysStringLen(m_text); }

    // Up to the first NUL; empty for null.
    std::wstring_view View() const noexcept { return m_text ? m_text : L""; }

    // Exact. Null equals only null.
    bool operator==(const BstrHolder& other) const noexcept
    {
        return !m_text == !other.m_text && View() == other.View();
    }

    void Reset() noexcept { ::SysFreeString(Detach()); }
    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

    // For an out argument.
    [[nodiscard]] BSTR* Put() noexcept
    {
        Reset();
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

// Through the ANSI code page; null stays null.
BstrHolder BstrFromNarrow(const char* text);

// Each is empty for null.
WideString BstrToWideString(const BstrHolder& text);
NarrowString BstrToNarrowString(const BstrHolder& text);
