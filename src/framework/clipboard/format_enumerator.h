#pragma once

#include "framework/com/com_object.h"

#include <objidl.h>

#include <array>

// The content of a clipboard format, in global memory.
struct CqzFORMATETC : FORMATETC
{
    constexpr CqzFORMATETC(CLIPFORMAT format = CF_TEXT) noexcept
        : FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}
    {
    }

    bool operator==(const CqzFORMATETC& other) const noexcept;
};

class CzxIEnumFORMATETC : public IEnumFORMATETC, public CQZComRoot
{
public:
    static constexpr ULONG Capacity = 20;

    static InterfaceMap<CzxIEnumFORMATETC> GetInterfaceMap() noexcept;

    // S_FALSE for a format that it has already; E_OUTOFMEMORY when it is full.
    HRESULT Add(const CqzFORMATETC& format) noexcept;

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) noexcept override;
    STDMETHODIMP Skip(ULONG count) noexcept override;
    STDMETHODIMP Reset() noexcept override;
    STDMETHODIMP Clone(IEnumFORMATETC**) noexcept override { return E_NOTIMPL; }

private:
    ULONG m_count = 0;
    ULONG m_cursor = 0;
    std::array<CqzFORMATETC, Capacity> m_formats;
};
