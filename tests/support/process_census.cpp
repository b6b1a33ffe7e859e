#include "tests/support/process_census.h"

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <vector>

namespace zx::test
{
namespace
{

// Handles are small numbers, and freed ones are used again.
constexpr std::uintptr_t KernelHandleStep = 4;
constexpr std::uintptr_t LastKernelHandle = 0x2000;
constexpr std::uintptr_t LastObjectIndex = 0xFFFF;
constexpr std::uintptr_t UserHandleStep = 2;
constexpr std::uintptr_t LastUserIndex = 0x1000;

constexpr std::size_t ThreadSlots = TLS_MINIMUM_AVAILABLE + 1024;
constexpr std::size_t FiberSlots = 4080;

template <class Handle, class Predicate>
std::size_t CountHandles(std::uintptr_t step, std::uintptr_t last, Predicate isLive)
{
    std::size_t count = 0;
    for (std::uintptr_t value = step; value <= last; value += step)
        count += isLive(reinterpret_cast<Handle>(value)) ? 1 : 0;
    return count;
}

template <class Allocate, class Free>
std::size_t CountFreeSlots(Allocate allocate, Free free)
{
    std::vector<DWORD> slots;
    for (DWORD slot = allocate(); slot != TLS_OUT_OF_INDEXES; slot = allocate())
        slots.push_back(slot);
    for (const DWORD slot : slots)
        free(slot);
    return slots.size();
}

} // namespace

std::size_t CountKernelHandles()
{
    DWORD flags = 0;
    return CountHandles<HANDLE>(KernelHandleStep, LastKernelHandle,
                                [&](HANDLE handle) { return ::GetHandleInformation(handle, &flags); });
}

std::size_t CountGdiObjects()
{
    return CountHandles<HGDIOBJ>(1, LastObjectIndex, ::GetObjectType);
}

std::size_t CountWindowsAndMenus()
{
    const auto isOwnWindow = [](HWND window) {
        DWORD process = 0;
        return ::GetWindowThreadProcessId(window, &process) && process == ::GetCurrentProcessId();
    };
    return CountHandles<HWND>(UserHandleStep, LastUserIndex, isOwnWindow) +
           CountHandles<HMENU>(UserHandleStep, LastUserIndex, ::IsMenu);
}

std::size_t CountThreadStorageSlots()
{
    return ThreadSlots - CountFreeSlots(::TlsAlloc, ::TlsFree) + FiberSlots -
           CountFreeSlots([] { return ::FlsAlloc(nullptr); }, ::FlsFree);
}

std::size_t CountLibraries()
{
    DWORD bytes = 0;
    ::K32EnumProcessModules(::GetCurrentProcess(), nullptr, 0, &bytes);
    return bytes / sizeof(HMODULE);
}

std::size_t CountHeapBytes()
{
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(heaps.size(), heaps.data());

    std::size_t bytes = 0;
    for (const HANDLE heap : heaps)
    {
        ::HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);)
            bytes += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ? entry.cbData + entry.cbOverhead : 0;
        ::HeapUnlock(heap);
    }
    return bytes;
}

} // namespace zx::test
