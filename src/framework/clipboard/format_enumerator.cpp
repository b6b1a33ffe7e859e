#include "framework/clipboard/format_enumerator.h"

#include <algorithm>

bool CqzFORMATETC::operator==(const CqzFORMATETC& other) const noexcept
{
    return cfFormat == other.cfFormat && ptd == other.ptd && dwAspect == other.dwAspect && lindex == other.lindex &&
           tymed == other.tymed;
}

InterfaceMap<CzxIEnumFORMATETC> CzxIEnumFORMATETC::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxIEnumFORMATETC, IEnumFORMATETC>();
}

HRESULT CzxIEnumFORMATETC::Add(const CqzFORMATETC& format) noexcept
{
    if (std::ranges::count(std::span(m_formats).first(m_count), format) != 0)
        return S_FALSE;
    if (m_count == Capacity)
        return E_OUTOFMEMORY;

    m_formats[m_count++] = format;
    return S_OK;
}

HRESULT CzxIEnumFORMATETC::Next(ULONG count, FORMATETC* formats, ULONG* fetched) noexcept
{
    return HostCall([&] {
        const ULONG available = std::min(count, m_count - m_cursor);
        if (count != 0)
            std::copy_n(m_formats.begin() + m_cursor, available, &Require(formats));
        m_cursor += available;
        if (fetched)
            *fetched = available;
        return available == count ? S_OK : S_FALSE;
    });
}

HRESULT CzxIEnumFORMATETC::Skip(ULONG count) noexcept
{
    if (count > m_count - m_cursor)
        return S_FALSE;

    m_cursor += count;
    return S_OK;
}

HRESULT CzxIEnumFORMATETC::Reset() noexcept
{
    m_cursor = 0;
    return S_OK;
}
