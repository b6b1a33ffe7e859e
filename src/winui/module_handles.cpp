#include "winui/module_handles.h"

#include <atomic>

// The linker's name for the start of the image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
std::atomic<HMODULE> g_satellite;
}

HINSTANCE GetModuleInstance() noexcept
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HMODULE GetResourceModule() noexcept
{
    const HMODULE module = g_satellite;
    return module ? module : GetModuleInstance();
}

void SetResourceModule(HMODULE module) noexcept
{
    g_satellite = module;
}

HMODULE FindResourceModule(UINT id, const wchar_t* type) noexcept
{
    const HMODULE module = GetResourceModule();
    return ::FindResourceW(module, MAKEINTRESOURCEW(id), type) ? module : GetModuleInstance();
}
