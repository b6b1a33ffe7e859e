#pragma once

#include "framework/com/interface_map.h"
#include "qz/pkw/osdep/com_ptr.h"

#include <atomic>
#include <utility>

// A COM class derives from its interfaces and from CQZComRoot, and has a static GetInterfaceMap. CQZComObject or
// CQZComPolyObject then supplies IUnknown.

// Interlocked counts and no lock: a class that needs one carries its own.
struct CQZComMultiThreadModelNoCS
{
    using Count = std::atomic<ULONG>;
};

template <class ThreadModel>
class CQZComObjectRootEx : qz::pkw::Noncopyable
{
protected:
    ULONG InternalAddRef() noexcept { return ++m_count; }

    // A class that has work to do at its last release hides this with a step of its own.
    ULONG ReleaseRef() noexcept { return --m_count; }

    ULONG GetRefCount() const noexcept { return m_count; }

    // References that a destructor takes and drops must not start a second destruction.
    void ProtectDestruction() noexcept { m_count = 1; }

private:
    typename ThreadModel::Count m_count = 0;
};

// A virtual base wherever classes are combined, so that an object has one count.
using CQZComRoot = CQZComObjectRootEx<CQZComMultiThreadModelNoCS>;

// For a class with several interface bases, whose IUnknown methods would be ambiguous to call.
#define QZ_COM_DECLARE_UNKNOWN                                                                                         \
    STDMETHOD(QueryInterface)(REFIID iid, void** out) noexcept override = 0;                                           \
    STDMETHOD_(ULONG, AddRef)() noexcept override = 0;                                                                 \
    STDMETHOD_(ULONG, Release)() noexcept override = 0

namespace detail
{
template <class Object, class... Args>
HRESULT CreateUnreferenced(Object** object, Args&&... args) noexcept
{
    *object = nullptr;
    const HRESULT result = HostCall([&] { *object = new Object(std::forward<Args>(args)...); });
    return FAILED(result) ? E_OUTOFMEMORY : S_OK;
}
} // namespace detail

// A T on the heap that counts its own references.
template <class T>
class CQZComObject final : public T
{
public:
    template <class... Args>
    explicit CQZComObject(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    // The new object has no reference yet.
    static HRESULT CreateInstance(CQZComObject** object) noexcept { return detail::CreateUnreferenced(object); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        return InternalQueryInterface(*this, T::GetInterfaceMap(), iid, out);
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept override { return this->InternalAddRef(); }

    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        const ULONG count = this->ReleaseRef();
        if (count == 0)
        {
            this->ProtectDestruction();
            delete this;
        }
        return count;
    }
};

// A new T with its first reference. What the construction throws passes on.
template <class T, class... Args>
CqzComPtr<CQZComObject<T>> CreateComObject(Args&&... args)
{
    return new CQZComObject<T>(std::forward<Args>(args)...);
}
