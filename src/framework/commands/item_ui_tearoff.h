#pragma once

#include "framework/commands/fill.h"
#include "qz/pkw/noncopyable.h"

// The base of a display: a plain object to which its item view passes commands and fills. Its handlers may throw, and
// so may these entry points.
class CzxItemUITearoff : protected CzxFillHooks, qz::pkw::Noncopyable
{
public:
    virtual ~CzxItemUITearoff() = default;

    // The handler's result, but always S_OK for the status bar.
    HRESULT Fill(FillKind kind, UINT32 flags, IzxHostItemSink& sink)
    {
        const HRESULT result = CallFillHook(kind, flags, sink);
        return kind == FillKind::Statusbar ? S_OK : result;
    }

    HRESULT Execute(const GUID& command, INT32 argument) { return OnExecute(command, argument); }
    HRESULT UpdateState(CommandState& state) { return OnUpdateState(state); }
    // A display keeps no command values.
    HRESULT GetCommandValue(const GUID& /*command*/, INT32 /*argument*/, UINT32& /*value*/) const noexcept
    {
        return S_FALSE;
    }
    HRESULT SetCommandValue(const GUID& /*command*/, INT32 /*argument*/, UINT32 /*value*/,
                            UINT32& /*oldValue*/) noexcept
    {
        return S_FALSE;
    }
    HRESULT ReservedCommand7(void* reserved) { return OnReservedCommand7(reserved); }
    HRESULT ReservedCommand8(void* reserved) { return OnReservedCommand8(reserved); }

protected:
    virtual HRESULT OnExecute(const GUID& /*command*/, INT32 /*argument*/) { return S_FALSE; }
    virtual HRESULT OnUpdateState(CommandState&) { return S_FALSE; }
    virtual HRESULT OnReservedCommand7(void*) { return S_FALSE; }
    virtual HRESULT OnReservedCommand8(void*) { return S_FALSE; }
};
