#pragma once

#include "qz/pkw/dll_alloc.h"
#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/atomic_integer.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace qz::pkw
{

// The base of objects that are shared through IntrusivePtr. The count starts at 0.
class RefCountedThreadSafePolicy : public DLLAlloced, Noncopyable
{
public:
    virtual ~RefCountedThreadSafePolicy() = default;

    void AddRef() const noexcept { m_count.AtomicIncrement(); }

    void Release() const noexcept
    {
        if (m_count.AtomicDecrement() == 0)
            delete this;
    }

private:
    mutable osdep::AtomicInteger m_count;
};

// Holds one reference to an object with AddRef and Release.
template <class T>
class IntrusivePtr
{
public:
    IntrusivePtr() noexcept = default;

    IntrusivePtr(T* object) noexcept : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    IntrusivePtr(const IntrusivePtr& other) noexcept : IntrusivePtr(other.m_object) {}
    IntrusivePtr(IntrusivePtr&& other) noexcept : m_object(other.Detach()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    IntrusivePtr(IntrusivePtr<U> other) noexcept : m_object(other.Detach())
    {
    }

    ~IntrusivePtr() { Reset(); }

    IntrusivePtr& operator=(IntrusivePtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool operator==(const T* object) const noexcept { return m_object == object; }
    bool operator==(const IntrusivePtr&) const noexcept = default;

    // The pointer is null before the object is released, so its destructor finds nothing stale here.
    void Reset() noexcept
    {
        if (T* object = Detach())
            object->Release();
    }

    // Hands the reference to the caller.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    // For an out argument that receives a reference.
    [[nodiscard]] T** Put() noexcept
    {
        Reset();
        return &m_object;
    }

private:
    T* m_object = nullptr;
};

template <class T, class... Args>
IntrusivePtr<T> MakeIntrusive(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

} // namespace qz::pkw
