#include "qz/pkw/dll_alloc.h"

#include <objbase.h>

#include <cstdint>
#include <new>

namespace qz::pkw
{
namespace
{

// The standard library's own text for it differs between compilers.
class BadAllocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// What a size computation answers when it overflows. It is never passed to the allocator.
constexpr std::size_t ImpossibleSize = SIZE_MAX;

} // namespace

void* DllAlloc(std::size_t size)
{
    void* block = size == ImpossibleSize ? nullptr : ::CoTaskMemAlloc(size);
    if (!block)
        throw BadAllocation();
    return block;
}

void* DllRealloc(void* block, std::size_t size)
{
    void* moved = DllReallocQuiet(block, size);
    if (!moved && size != 0)
        throw BadAllocation();
    return moved;
}

void* DllReallocQuiet(void* block, std::size_t size) noexcept
{
    if (size == ImpossibleSize)
        return nullptr;
    return block ? ::CoTaskMemRealloc(block, size) : ::CoTaskMemAlloc(size);
}

void DllFree(void* block) noexcept
{
    if (block)
        ::CoTaskMemFree(block);
}

} // namespace qz::pkw
