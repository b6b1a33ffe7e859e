#pragma once

#include "qz/pkw/ref_counted.h"

#include <windows.h>

#include <unknwn.h>

template <class T>
using CqzComPtr = qz::pkw::IntrusivePtr<T>;

// The object's interface I; null when the object is null or lacks it.
template <class I, class Object>
CqzComPtr<I> Query(Object* object) noexcept
{
    CqzComPtr<I> result;
    if (object && FAILED(object->QueryInterface(__uuidof(I), reinterpret_cast<void**>(result.Put()))))
        return nullptr;
    return result;
}

template <class I, class Object>
CqzComPtr<I> Query(const CqzComPtr<Object>& object) noexcept
{
    return Query<I>(object.Get());
}
