#include "devices/item/uixml_command_info.h"

#include "uixml/model/parsed_id.h"

using namespace qz::wdr::uixml;

CzxUixmlCommandInfo::CzxUixmlCommandInfo(DefinitionPtr definition, std::string_view groupId)
    : m_definition(std::move(definition))
{
    if (!m_definition)
        return;

    visible = m_definition->visible;
    enabled = m_definition->enable;
    m_key = MakeParsedId(CommandPrefix, m_definition->itemId, groupId, {}, m_definition->id);
}
