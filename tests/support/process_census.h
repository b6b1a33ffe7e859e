#pragma once

#include <cstddef>

// What the whole process holds. Wine answers 0 to the calls that would tell, so most of it is counted one by one.
namespace zx::test
{

std::size_t CountKernelHandles();
std::size_t CountGdiObjects(); // with the bitmaps of icons and image lists
std::size_t CountWindowsAndMenus();
std::size_t CountThreadStorageSlots();
std::size_t CountLibraries();

// On every heap: the module's, the stand-ins' and the system's.
std::size_t CountHeapBytes();

} // namespace zx::test
