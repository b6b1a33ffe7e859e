#pragma once

#include <windows.h>

#include <objidl.h>

#include <cstddef>
#include <span>

// Each makes the medium a new block of global memory with a copy of the data, or answers E_OUTOFMEMORY.

HRESULT RenderBytes(std::span<const std::byte> bytes, STGMEDIUM& medium) noexcept;

// With the terminator.
HRESULT RenderWideText(const wchar_t* text, STGMEDIUM& medium) noexcept;
