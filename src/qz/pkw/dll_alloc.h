#pragma once

#include <cstddef>

// The library's allocator. It uses COM task memory, so a block may be freed by another module than the one that made
// it.
namespace qz::pkw
{

// Throws std::bad_alloc ("bad allocation").
[[nodiscard]] void* DllAlloc(std::size_t size);

// Throws std::bad_alloc and leaves the block as it was.
[[nodiscard]] void* DllRealloc(void* block, std::size_t size);

// Answers null and leaves the block as it was.
[[nodiscard]] void* DllReallocQuiet(void* block, std::size_t size) noexcept;

void DllFree(void* block) noexcept;

// Puts the objects of a derived class in task memory.
class DLLAlloced
{
public:
    static void* operator new(std::size_t size) { return DllAlloc(size); }
    static void operator delete(void* block) noexcept { DllFree(block); }
};

} // namespace qz::pkw
