#pragma once

#include "framework/com/com_object.h"

// A T whose IUnknown is that of an outer object.
template <class T>
class CQZComContainedObject final : public T
{
public:
    explicit CQZComContainedObject(IUnknown* outer) : m_outer(outer) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        const HRESULT result = m_outer->QueryInterface(iid, out);
        return SUCCEEDED(result) ? result : InternalQueryInterface(*this, T::GetInterfaceMap(), iid, out);
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept override { return m_outer->AddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return m_outer->Release(); }

private:
    IUnknown* m_outer;
};

// A T that can be aggregated. This object is its non-delegating IUnknown, and its outer object when it is given none.
template <class T>
class CQZComPolyObject final : public IUnknown, CQZComRoot
{
public:
    explicit CQZComPolyObject(IUnknown* outer) : m_contained(outer ? outer : this) {}

    // The new object has no reference yet.
    static HRESULT CreateInstance(IUnknown* outer, CQZComPolyObject** object) noexcept
    {
        return detail::CreateUnreferenced(object, outer);
    }

    T& Contained() noexcept { return m_contained; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        if (!out || iid != __uuidof(IUnknown))
            return InternalQueryInterface(m_contained, T::GetInterfaceMap(), iid, out);

        AddRef();
        *out = static_cast<IUnknown*>(this);
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept override { return InternalAddRef(); }

    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        const ULONG count = ReleaseOwnRef();
        if (count == 0)
        {
            ProtectDestruction();
            delete this;
        }
        return count;
    }

private:
    // A T that keeps a register of itself drops the count with a step of its own, so that the last release can take
    // it off the register before its destruction begins.
    ULONG ReleaseOwnRef() noexcept
    {
        const auto decrement = [this] { return ReleaseRef(); };
        if constexpr (requires { m_contained.ReleaseOwnerRef(decrement); })
            return m_contained.ReleaseOwnerRef(decrement);
        else
            return decrement();
    }

    CQZComContainedObject<T> m_contained;
};
