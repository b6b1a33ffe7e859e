#pragma once

#include "framework/com/interface_map.h"
#include "sdk/provider.h"

// The mix-ins through which the host runs menus, toolbars and commands on a selection of several items.

template <class I>
class CzxBatchFill : public I
{
public:
    STDMETHODIMP BatchFill(UINT32 flags, IzxHostItemSink* sink, IEnumQZIM* selection) noexcept final
    {
        return HostCall([&] {
            UINT32 position = 0;
            return OnBatchFill(*this, flags, Require(sink), selection, position);
        });
    }

protected:
    // The first argument tells the three mix-ins' hooks apart.
    virtual HRESULT OnBatchFill(I&, UINT32 /*flags*/, IzxHostItemSink&, IEnumQZIM* /*selection*/, UINT32& /*position*/)
    {
        return S_FALSE;
    }
};

using CzxBatchPopupMenu = CzxBatchFill<IzxBatchPopupMenu>;
using CzxBatchMenu = CzxBatchFill<IzxBatchMenu>;
using CzxBatchToolbar = CzxBatchFill<IzxBatchToolbar>;

// Handles no command.
class CzxBatchCommand : public IzxBatchCommand
{
public:
    STDMETHODIMP BatchExecute(GUID, INT32, IEnumQZIM*) noexcept override { return S_FALSE; }
    STDMETHODIMP BatchUpdateState(CommandState*, IEnumQZIM*) noexcept override { return S_FALSE; }
    STDMETHODIMP ReservedBatch5(void*, IEnumQZIM*) noexcept override { return S_FALSE; }
    STDMETHODIMP ReservedBatch6(void*, IEnumQZIM*) noexcept override { return S_FALSE; }
};
