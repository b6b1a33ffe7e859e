#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"

#include <vector>

template <class Handle>
using CqzGDIObj = qz::pkw::osdep::UniqueResource<Handle, ::DeleteObject>;

using CqzBrush = CqzGDIObj<HBRUSH>;
using CqzBitmap = CqzGDIObj<HBITMAP>;
using CqzRgn = CqzGDIObj<HRGN>;

// The base of the owners of device contexts. Each puts back what was selected before it gives its context up.
class CqzDC : qz::pkw::Noncopyable
{
public:
    HDC Get() const noexcept { return m_dc; }

    // The object must outlive the context.
    void Select(HGDIOBJ object);

protected:
    CqzDC() = default;
    ~CqzDC() = default;

    void RestoreSelections() noexcept;

    HDC m_dc = nullptr;

private:
    std::vector<HGDIOBJ> m_replaced;
};

class CqzPaintDC : public CqzDC
{
public:
    explicit CqzPaintDC(HWND window) noexcept;
    ~CqzPaintDC();

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

class CqzWindowDC : public CqzDC
{
public:
    explicit CqzWindowDC(HWND window) noexcept;
    ~CqzWindowDC();

private:
    HWND m_window;
};

class CqzScreenDC : public CqzWindowDC
{
public:
    CqzScreenDC() noexcept : CqzWindowDC(::GetDesktopWindow()) {}
};

class CqzMemoryDC : public CqzDC
{
public:
    explicit CqzMemoryDC(HDC compatibleWith) noexcept;
    ~CqzMemoryDC();
};
