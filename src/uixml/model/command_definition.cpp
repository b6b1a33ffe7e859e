#include "uixml/model/command_definition.h"

#include "uixml/model/constants.h"
#include "uixml/model/keyword.h"

namespace qz::wdr::uixml
{

bool IsBuiltInCommandId(std::string_view id)
{
    static constexpr std::string_view BuiltInIds[] = {
        command_id::Reset,          command_id::SelfTest,      command_id::SelfCalibrate,
        command_id::UpdateFirmware, command_id::EraseFirmware, command_id::ChangeCalibrationPassword,
    };
    return FindKeyword(id, BuiltInIds).has_value();
}

bool IsDevicePinoutsCommandId(std::string_view id)
{
    return id.ends_with("devicepinouts");
}

bool IsDocumentationCommandId(std::string_view id)
{
    return id.ends_with("documentation");
}

bool IsTestPanelCommandId(std::string_view id)
{
    return id.ends_with("testpanel");
}

void CommandDefinition::ResolveConstants(const Constants& constants)
{
    ResolveConstant(caption, constants);
    ResolveConstant(description, constants);
    if (action)
        action->ResolveConstants(constants);
}

} // namespace qz::wdr::uixml
