#pragma once

#include "framework/com/interface_map.h"
#include "framework/commands/router.h"
#include "sdk/command.h"

// The command part of an item or a view: its own hooks come first, then its routees.
class CzxCommand : public IzxCommand2, public CzxRouter<IzxCommand>
{
public:
    static InterfaceMap<CzxCommand> GetInterfaceMap() noexcept;

    STDMETHODIMP Execute(GUID command, INT32 argument) noexcept override;

    // S_OK only when a routee answered. What the object's own hook decides is in the record alone.
    STDMETHODIMP UpdateState(CommandState* state) noexcept override;

    STDMETHODIMP GetCommandValue(GUID command, INT32 argument, UINT32* value) noexcept override;
    STDMETHODIMP SetCommandValue(GUID command, INT32 argument, UINT32 value, UINT32* oldValue) noexcept override;
    STDMETHODIMP ReservedCommand7(void* reserved) noexcept override;
    STDMETHODIMP ReservedCommand8(void* reserved) noexcept override;

protected:
    // Hooks. They may throw; S_FALSE passes the call on.
    virtual HRESULT OnExecute(const GUID& /*command*/, INT32 /*argument*/) { return S_FALSE; }
    virtual HRESULT OnUpdateState(CommandState&) { return S_FALSE; }
    virtual HRESULT OnReservedCommand7(void*) { return S_FALSE; }
    virtual HRESULT OnReservedCommand8(void*) { return S_FALSE; }

    // A command table has stored a new value, and the host is to be told.
    virtual void OnCommandValueChanged(const GUID& /*command*/, INT32 /*argument*/, UINT32 /*value*/) {}
};

inline void EnableCommand(CommandState& state, bool enabled) noexcept
{
    state.flags = enabled ? state.flags | CommandState::Enabled : state.flags & ~CommandState::Enabled;
}
