#pragma once

#include <windows.h>

#include <utility>

namespace qz::pkw::osdep
{

// Owns a handle whose empty value is null and which Close frees.
template <class Handle, auto Close>
class UniqueResource
{
public:
    UniqueResource() noexcept = default;
    explicit UniqueResource(Handle handle) noexcept : m_handle(handle) {}
    UniqueResource(UniqueResource&& other) noexcept : m_handle(other.Detach()) {}
    ~UniqueResource() { Reset(); }

    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }

    Handle Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Handle{}; }

    void Reset(Handle handle = {}) noexcept
    {
        if (const Handle old = std::exchange(m_handle, handle))
            Close(old);
    }

    [[nodiscard]] Handle Detach() noexcept { return std::exchange(m_handle, Handle{}); }

    // For an out argument.
    [[nodiscard]] Handle* Put() noexcept
    {
        Reset();
        return &m_handle;
    }

private:
    Handle m_handle{};
};

using UniqueHandle = UniqueResource<HANDLE, ::CloseHandle>;
using UniqueModule = UniqueResource<HMODULE, ::FreeLibrary>;
using UniqueRegKey = UniqueResource<HKEY, ::RegCloseKey>;

template <class T>
using UniqueLocal = UniqueResource<T*, ::LocalFree>;

// For the file functions, which report failure as INVALID_HANDLE_VALUE.
inline UniqueHandle AdoptFileHandle(HANDLE handle) noexcept
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace qz::pkw::osdep
