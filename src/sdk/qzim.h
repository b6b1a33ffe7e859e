#pragma once

#include "sdk/interface.h"

// The identity of an item in the host's tree. Its holder owns the name and the array.
struct QZIM
{
    UINT32 cbSize;
    BSTR systemName; // null or empty for the local system
    GUID instance;
    INT32 number;
    GUID type;
    GUID* guids; // further types, in task memory
    UINT32 guidCount;
};

static_assert(sizeof(QZIM) == 52);
static_assert(offsetof(QZIM, instance) == 8 && offsetof(QZIM, type) == 28 && offsetof(QZIM, guidCount) == 48);

ZX_INTERFACE(IEnumQZIM, IUnknown, "{827D9992-2923-4779-8F59-4282FE78D4F5}")
{
    // The records must be initialised: what they hold is freed and replaced.
    STDMETHOD(Next)(ULONG count, QZIM* records, ULONG* fetched) noexcept = 0;
    STDMETHOD(Skip)(ULONG count) noexcept = 0;
    STDMETHOD(Reset)() noexcept = 0;
    STDMETHOD(Clone)(IEnumQZIM** clone) noexcept = 0;
};
