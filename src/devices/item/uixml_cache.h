#pragma once

#include "devices/item/rules_engine.h"
#include "qz/pkw/osdep/sync_object.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The commands that the device item carries out itself.
enum class BuiltInCommand : UINT32
{
    Reset = 0x1,
    SelfTest = 0x2,
    SelfCalibrate = 0x4,
    Rename = 0x8,
    Delete = 0x10,
};

// A device's UIXML definition and the commands that come from it. Any thread may use it. Under its lock it calls
// nothing but the system item, so a thread that waits for the device manager never keeps a menu waiting.
class UixmlCache
{
public:
    using DefinitionPtr = qz::pkw::IntrusivePtr<qz::wdr::uixml::ItemDefinition>;

    enum class Visibility
    {
        Unchanged,
        Changed,
    };

    // Fetches a definition when there is none. What the fetch throws passes on.
    DefinitionPtr GetDefinition(const std::function<DefinitionPtr()>& fetch);

    // Forgets the definition and its commands.
    void Clear() noexcept;

    // Builds the commands, once for each definition. Nothing when there is no definition.
    std::optional<Visibility> LoadCommands(ISysItemProperties* item);

    // Follows a change of the device's attributes.
    Visibility UpdateCommands(ISysItemProperties* item);

    bool Offers(BuiltInCommand command) const;
    bool IsEnabled(BuiltInCommand command) const;

    // Copies, in the definition's order.
    std::vector<CzxUixmlCommandInfo> GetCommands() const;
    std::optional<CzxUixmlCommandInfo> GetCommand(std::size_t index) const;

private:
    struct Commands
    {
        std::vector<CzxUixmlCommandInfo> list;

        // What the device has, each with its place in the list unless it comes from an attribute.
        std::map<BuiltInCommand, std::optional<std::size_t>> builtIn;
        CzxRulesEngine rules;

        Commands(const qz::wdr::uixml::ItemDefinition& definition, ISysItemProperties* item);
        void SetFlagFromBoolProperty(ISysItem* item, AttributeId id, BuiltInCommand command);
    };

    Visibility RunRules(ISysItemProperties* item) noexcept;
    const CzxUixmlCommandInfo* FindBuiltIn(BuiltInCommand command) const;

    mutable Hallmere::CqzCS m_lock;
    DefinitionPtr m_definition;
    std::optional<Commands> m_commands; // only with a definition
    UINT32 m_clearCount = 0;
};
