#pragma once

#include "uixml/model/command_action.h"
#include "uixml/model/definition_base.h"

#include <string_view>

namespace qz::wdr::uixml
{

// The commands that the device item carries out itself. They need no action, and their ids ignore case.
namespace command_id
{
inline constexpr char Reset[] = "reset";
inline constexpr char SelfTest[] = "selftest";
inline constexpr char SelfCalibrate[] = "selfcal";
inline constexpr char ChangeCalibrationPassword[] = "changecalpassword";
inline constexpr char UpdateFirmware[] = "updatefirmware";
inline constexpr char EraseFirmware[] = "erasefirmware";
} // namespace command_id

bool IsBuiltInCommandId(std::string_view id);

// These look at the end of an id or a parsed id, and respect case.
bool IsDevicePinoutsCommandId(std::string_view id);
bool IsDocumentationCommandId(std::string_view id);
bool IsTestPanelCommandId(std::string_view id);

class CommandDefinition final : public DefinitionBase
{
public:
    using DefinitionBase::DefinitionBase;

    // A BrowseAction, a LaunchAction or null.
    IntrusivePtr<CommandAction> GetAction() const { return action; }

    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    Utf8String caption;
    Utf8String description;
    bool visible = true; // until a rule says otherwise
    bool enable = true;
    IntrusivePtr<CommandAction> action;
};

} // namespace qz::wdr::uixml
