#pragma once

#include <windows.h>

#include <new>
#include <type_traits>

// Inside the module a failed HRESULT travels as an exception, and becomes a result again at the interface boundary.

[[noreturn]] inline void ThrowHResult(HRESULT result)
{
    throw result;
}

// Answers the success code.
inline HRESULT ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        ThrowHResult(result);
    return result;
}

// The base of exception classes that know their own HRESULT.
class HResultCarrier
{
public:
    virtual HRESULT GetHResult() const noexcept = 0;

protected:
    ~HResultCarrier() = default;
};

// Call it inside a catch block.
inline HRESULT HResultFromCaughtException() noexcept
{
    try
    {
        throw;
    }
    catch (HRESULT result)
    {
        return result;
    }
    catch (const HResultCarrier& error)
    {
        return error.GetHResult();
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_FAIL;
    }
}

// The barrier that no exception passes. It surrounds the body of every interface method, window procedure and C
// callback. A body that returns nothing answers S_OK.
template <class Body>
HRESULT HostCall(Body&& body) noexcept
{
    try
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>)
        {
            body();
            return S_OK;
        }
        else
        {
            return body();
        }
    }
    catch (...)
    {
        return HResultFromCaughtException();
    }
}

// An argument that must not be null. Throws E_POINTER.
template <class T>
T& Require(T* argument)
{
    if (!argument)
        ThrowHResult(E_POINTER);
    return *argument;
}

// An out argument, cleared. Throws E_POINTER. In "RequireOut(out) = value" the value is computed first, so a value
// that owns something, or may throw, needs "auto& result = RequireOut(out);" on a line before it.
template <class T>
T& RequireOut(T* out)
{
    return Require(out) = T{};
}
