#pragma once

#include "devices/item/uixml_command_info.h"
#include "uixml/model/item_definition.h"

#include <span>

// Applies a definition's rules to a device and carries the outcome over to its commands. It takes no lock.
class CzxRulesEngine
{
public:
    // True when a command appeared or disappeared. What a condition throws passes on and leaves the commands as they
    // were.
    bool UpdateCommandStates(const qz::wdr::uixml::ItemDefinition& definition, std::span<CzxUixmlCommandInfo> commands,
                             ISysItemProperties* item);

private:
    void ApplyRules(const qz::wdr::uixml::ItemDefinition& definition, ISysItemProperties* item);
    bool UpdateCommandState(CzxUixmlCommandInfo& command) const;

    // A target keeps its entry once a rule has touched it, so that it returns to its defaults when no rule does.
    qz::wdr::uixml::ChangeInfoMap m_changeInfos;
};
