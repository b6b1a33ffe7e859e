#pragma once

#include "qz/pkw/dll_alloc.h"
#include "qz/pkw/safe_integer.h"
#include "qz/pkw/string.h"

#include <vector>

namespace qz::pkw
{

// Puts the elements of a standard container in task memory.
template <class T>
struct TaskAllocator
{
    using value_type = T;

    TaskAllocator() = default;

    template <class U>
    TaskAllocator(const TaskAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(DllAlloc((SafeSize(count) * sizeof(T)).Value())); }
    void deallocate(T* block, std::size_t) noexcept { DllFree(block); }
    bool operator==(const TaskAllocator&) const = default;
};

using WideStringVector = std::vector<WideString, TaskAllocator<WideString>>;

} // namespace qz::pkw
