#include "framework/gdi/gdi_objects.h"

void CqzDC::Select(HGDIOBJ object)
{
    HGDIOBJ& replaced = m_replaced.emplace_back();
    replaced = ::SelectObject(m_dc, object);
}

void CqzDC::RestoreSelections() noexcept
{
    for (; !m_replaced.empty(); m_replaced.pop_back())
        ::SelectObject(m_dc, m_replaced.back());
}

CqzPaintDC::CqzPaintDC(HWND window) noexcept : m_window(window)
{
    m_dc = ::BeginPaint(window, &m_paint);
}

CqzPaintDC::~CqzPaintDC()
{
    RestoreSelections();
    ::EndPaint(m_window, &m_paint);
}

CqzWindowDC::CqzWindowDC(HWND window) noexcept : m_window(window)
{
    m_dc = ::GetWindowDC(window);
}

CqzWindowDC::~CqzWindowDC()
{
    RestoreSelections();
    ::ReleaseDC(m_window, m_dc);
}

CqzMemoryDC::CqzMemoryDC(HDC compatibleWith) noexcept
{
    m_dc = ::CreateCompatibleDC(compatibleWith);
}

CqzMemoryDC::~CqzMemoryDC()
{
    RestoreSelections();
    ::DeleteDC(m_dc);
}
