#pragma once

#include "uixml/model/command_definition.h"

#include <string_view>

// A command of a device's UIXML definition, in the state that the rules have left it in.
class CzxUixmlCommandInfo
{
public:
    using DefinitionPtr = qz::pkw::IntrusivePtr<qz::wdr::uixml::CommandDefinition>;

    // Without a definition the command is hidden, disabled and has no key.
    explicit CzxUixmlCommandInfo(DefinitionPtr definition, std::string_view groupId = {});

    const DefinitionPtr& GetDefinition() const noexcept { return m_definition; }

    // The parsed id by which rules address the command.
    const NarrowString& Key() const noexcept { return m_key; }

    bool visible = false;
    bool enabled = false;

private:
    DefinitionPtr m_definition;
    NarrowString m_key;
};
