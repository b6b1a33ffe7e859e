#include "standins/host/core/restart_guard.h"

#include "qz/pkw/osdep/hresult.h"
#include "standins/system/backends.h"

#include <atomic>
#include <stdexcept>
#include <string_view>

namespace standin
{
namespace
{

std::atomic<const RestartGuard*> g_guard = nullptr;

template <class T>
T* At(HMODULE image, DWORD offset) noexcept
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(image) + offset);
}

// The place from which the image's calls take the function's address, or null.
DWORD* FindImport(HMODULE image, std::string_view function) noexcept
{
    const auto& headers = *At<IMAGE_NT_HEADERS>(image, At<IMAGE_DOS_HEADER>(image, 0)->e_lfanew);
    const DWORD imports = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(image, imports); imports != 0 && library->Name != 0; ++library)
    {
        DWORD* slot = At<DWORD>(image, library->FirstThunk);
        for (const DWORD* name = At<DWORD>(image, library->OriginalFirstThunk); *name != 0; ++name, ++slot)
        {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                At<char>(image, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)) == function)
                return slot;
        }
    }
    return nullptr;
}

} // namespace

RestartGuard::RestartGuard(std::function<void()> onRestart) : m_onRestart(std::move(onRestart))
{
    Cover(::GetModuleHandleW(nullptr));
    g_guard = this;
}

RestartGuard::~RestartGuard()
{
    g_guard = nullptr;
}

bool RestartGuard::Cover(HMODULE image)
{
    DWORD* const slot = FindImport(image, "ExitWindowsEx");
    if (!slot)
        return false;

    DWORD protection = 0;
    if (!::VirtualProtect(slot, sizeof(*slot), PAGE_EXECUTE_READWRITE, &protection))
        throw std::runtime_error("cannot keep the module from restarting the computer");
    *slot = reinterpret_cast<DWORD>(&OnExitWindows);
    ::VirtualProtect(slot, sizeof(*slot), protection, &protection);
    return true;
}

BOOL RestartGuard::OnExitWindows(UINT flags, DWORD reason) noexcept
{
    const HRESULT result = HostCall([&] {
        const std::wstring arguments = std::to_wstring(flags) + L' ' + std::to_wstring(reason);
        ThrowIfFailed(Backends::Calls().Enter("Host.ExitWindowsEx", arguments).result);
        if (const RestartGuard* guard = g_guard)
            guard->m_onRestart();
    });
    ::SetLastError(HRESULT_CODE(result));
    return SUCCEEDED(result);
}

} // namespace standin
