#include "uixml/model/change_info.h"

#include "uixml/model/command_definition.h"
#include "uixml/model/keyword.h"

namespace qz::wdr::uixml
{

void CommandChangeInfo::SetDefaults(const CommandDefinition& command)
{
    if (std::exchange(m_defaultsSet, true))
        return;
    m_defaultVisible = command.visible;
    m_defaultEnable = command.enable;
}

bool CommandChangeInfo::IsSet(Change change, bool unchanged) const
{
    const auto found = GetChanges().find(change);
    return found == GetChanges().end() ? unchanged : IsKeyword(found->second, "true");
}

} // namespace qz::wdr::uixml
