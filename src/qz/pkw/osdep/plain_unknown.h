#pragma once

#include "qz/pkw/noncopyable.h"

#include <windows.h>

#include <unknwn.h>

enum class LastRelease
{
    Keeps, // the object is a member or a local
    Deletes,
};

// IUnknown for an object that stays on one thread. The count starts at 1, which is its creator's reference.
template <class First, class... Others>
class CqzIUnknown : public First, public Others..., qz::pkw::Noncopyable
{
public:
    explicit CqzIUnknown(LastRelease lastRelease = LastRelease::Keeps) noexcept : m_lastRelease(lastRelease) {}
    virtual ~CqzIUnknown() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept final
    {
        if (!out)
            return E_POINTER;
        *out = FindInterface(iid);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept final { return ++m_count; }

    STDMETHODIMP_(ULONG) Release() noexcept final
    {
        const ULONG count = --m_count;
        if (count == 0 && m_lastRelease == LastRelease::Deletes)
            delete this;
        return count;
    }

protected:
    // The listed interfaces, of which the first is the object's identity. A class that also answers for their bases
    // overrides it.
    virtual IUnknown* FindInterface(REFIID iid) noexcept
    {
        IUnknown* found = iid == __uuidof(IUnknown) || iid == __uuidof(First) ? static_cast<First*>(this) : nullptr;
        ((found = iid == __uuidof(Others) ? static_cast<Others*>(this) : found), ...);
        return found;
    }

private:
    ULONG m_count = 1;
    const LastRelease m_lastRelease;
};
