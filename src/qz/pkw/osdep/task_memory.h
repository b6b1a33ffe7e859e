#pragma once

#include "qz/pkw/dll_alloc.h"
#include "qz/pkw/osdep/unique_handle.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <ranges>
#include <type_traits>

// Owns a block of task memory, such as an array that crosses an interface. It does not own what the elements point to.
template <class T>
using TaskMemPtr = qz::pkw::osdep::UniqueResource<T*, qz::pkw::DllFree>;

// A zeroed array; null for no elements. Throws std::bad_alloc.
template <class T>
    requires std::is_trivially_copyable_v<T>
TaskMemPtr<T> AllocateTaskArray(std::size_t count)
{
    if (count == 0)
        return {};
    if (count > PTRDIFF_MAX / sizeof(T))
        throw std::bad_alloc();
    TaskMemPtr<T> array(static_cast<T*>(qz::pkw::DllAlloc(count * sizeof(T))));
    std::uninitialized_value_construct_n(array.Get(), count);
    return array;
}

template <std::ranges::sized_range Range>
auto CopyToTaskArray(const Range& values)
{
    auto array = AllocateTaskArray<std::ranges::range_value_t<Range>>(std::ranges::size(values));
    std::ranges::copy(values, array.Get());
    return array;
}
