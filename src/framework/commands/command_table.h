#pragma once

#include "framework/com/guid_order.h"
#include "framework/commands/command.h"

#include <algorithm>
#include <map>
#include <span>

// One command of class T. An entry may leave either the execution or the state to the base class.
template <class T>
struct ZvxCmdEntry
{
    GUID command;
    void (T::*execute)() = nullptr;
    void (T::*executeWithArgument)(INT32 argument) = nullptr;

    // The command is enabled when the handler is called. Its argument is state.command.number.
    void (T::*updateState)(CommandState& state) = nullptr;

    // The arguments that the entry serves.
    UINT32 firstArgument = 0;
    UINT32 lastArgument = 0;

    UINT32 initialValue = CommandState::Enabled;

    constexpr bool Executes() const noexcept { return execute || executeWithArgument; }

    bool Serves(const GUID& asked, UINT32 argument) const noexcept
    {
        return command == asked && firstArgument <= argument && argument <= lastArgument;
    }
};

template <class T>
using CommandTable = std::span<const ZvxCmdEntry<T>>;

// Stands between a class and its base, and answers the commands of the class's table. Others fall to the base.
//
//     class CzxRootCategory : public WithCommandTable<CzxRootCategory, CzxZvxCategory>
//     {
//     public:
//         static CommandTable<CzxRootCategory> GetCommandTable() noexcept;
//     };
//
//     CommandTable<CzxRootCategory> CzxRootCategory::GetCommandTable() noexcept
//     {
//         static constexpr ZvxCmdEntry<CzxRootCategory> Table[] = {
//             {.command = CommandGuid::Import, .execute = &CzxRootCategory::OnImport},
//         };
//         return Table;
//     }
template <class T, class Base>
class WithCommandTable : public Base
{
public:
    using Base::Base;

    STDMETHODIMP GetCommandValue(GUID command, INT32 argument, UINT32* value) noexcept override
    {
        return HostCall([&] {
            const UINT32* stored = FindValue(command);
            if (!stored)
                return Base::GetCommandValue(command, argument, value);
            Require(value) = *stored;
            return S_OK;
        });
    }

    STDMETHODIMP SetCommandValue(GUID command, INT32 argument, UINT32 value, UINT32* oldValue) noexcept override
    {
        return HostCall([&] {
            UINT32* stored = FindValue(command);
            if (!stored)
                return Base::SetCommandValue(command, argument, value, oldValue);
            Require(oldValue) = *stored;
            *stored = value;
            this->OnCommandValueChanged(command, argument, value);
            return S_OK;
        });
    }

protected:
    HRESULT OnExecute(const GUID& command, INT32 argument) override
    {
        const auto* entry = Find([&](const auto& each) { return each.Executes() && each.Serves(command, argument); });
        if (!entry)
            return Base::OnExecute(command, argument);

        if (entry->execute)
            (Self().*entry->execute)();
        else
            (Self().*entry->executeWithArgument)(argument);
        return S_OK;
    }

    HRESULT OnUpdateState(CommandState& state) override
    {
        const CommandId& id = state.command;
        const auto* entry = Find([&](const auto& each) { return each.updateState && each.Serves(id.guid, id.number); });
        if (!entry)
            return Base::OnUpdateState(state);

        EnableCommand(state, true);
        (Self().*entry->updateState)(state);
        return S_OK;
    }

private:
    T& Self() noexcept { return static_cast<T&>(*this); }

    template <class Predicate>
    static const ZvxCmdEntry<T>* Find(Predicate matches)
    {
        const CommandTable<T> table = T::GetCommandTable();
        const auto entry = std::ranges::find_if(table, matches);
        return entry == table.end() ? nullptr : &*entry;
    }

    // All arguments of a command share its value.
    UINT32* FindValue(const GUID& command)
    {
        const auto* entry = Find([&](const auto& each) { return each.Executes() && each.command == command; });
        return entry ? &m_commandValues.try_emplace(command, entry->initialValue).first->second : nullptr;
    }

    std::map<GUID, UINT32, GuidLessByBytes> m_commandValues;
};
