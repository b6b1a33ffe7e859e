/*
 * Shares command calls between the object's own hook and its routees. Execution and state go to
 * the hook first and then to the routees, command values go to the routees alone, and the two
 * reserved calls go to the hook alone. S_FALSE means "not handled" throughout and lets the search
 * continue.
 */
#include "framework/commands/command.h"

InterfaceMap<CzxCommand> CzxCommand::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxCommand, IzxCommand, IzxCommand2>();
}

HRESULT CzxCommand::Execute(GUID command, INT32 argument) noexcept
{
    return HostCall([&] {
        HRESULT result = OnExecute(command, argument);
        // Stops at the first answer other than S_FALSE, so a failing routee ends the walk too.
        // AskUntilOk, used below, goes on after a failure.
        for (auto routee = Routees().begin(); result == S_FALSE && routee != Routees().end(); ++routee)
            result = (*routee)->Execute(command, argument);
        return result;
    });
}

HRESULT CzxCommand::UpdateState(CommandState* state) noexcept
{
    return HostCall([&] {
        if (OnUpdateState(Require(state)) != S_FALSE)
            return S_FALSE;
        // A failure of the last routee is reported as S_FALSE.
        return AskUntilOk([&](IzxCommand& routee) { return routee.UpdateState(state); }) == S_OK ? S_OK : S_FALSE;
    });
}

HRESULT CzxCommand::GetCommandValue(GUID command, INT32 argument, UINT32* value) noexcept
{
    return HostCall([&] {
        RequireOut(value);
        return AskUntilOk([&](IzxCommand& routee) { return routee.GetCommandValue(command, argument, value); });
    });
}

HRESULT CzxCommand::SetCommandValue(GUID command, INT32 argument, UINT32 value, UINT32* oldValue) noexcept
{
    return HostCall([&] {
        RequireOut(oldValue);
        return AskUntilOk(
            [&](IzxCommand& routee) { return routee.SetCommandValue(command, argument, value, oldValue); });
    });
}

HRESULT CzxCommand::ReservedCommand7(void* reserved) noexcept
{
    return HostCall([&] { return OnReservedCommand7(reserved); });
}

HRESULT CzxCommand::ReservedCommand8(void* reserved) noexcept
{
    return HostCall([&] { return OnReservedCommand8(reserved); });
}
