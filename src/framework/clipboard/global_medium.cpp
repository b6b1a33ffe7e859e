#include "framework/clipboard/global_medium.h"

#include <cstring>
#include <cwchar>

HRESULT RenderBytes(std::span<const std::byte> bytes, STGMEDIUM& medium) noexcept
{
    medium = {};

    // The handle of fixed memory is its address.
    const HGLOBAL block = ::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes.size());
    if (!block)
        return E_OUTOFMEMORY;

    std::memcpy(block, bytes.data(), bytes.size());
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    return S_OK;
}

HRESULT RenderWideText(const wchar_t* text, STGMEDIUM& medium) noexcept
{
    return RenderBytes(std::as_bytes(std::span(text, std::wcslen(text) + 1)), medium);
}
