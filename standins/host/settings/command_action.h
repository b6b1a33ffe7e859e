#pragma once

#include "standins/host/settings/page.h"
#include "standins/host/settings/xml_element.h"

struct ISysItem;

// The module runs the commands of an item's toolbar. Those inside a group are the Settings view's to run.
namespace standin::settings
{

// The command's `browse` or `launch`, filled with the device's values. Nothing for a command that has neither.
std::optional<CommandAction> ReadCommandAction(const XmlElement& command, ISysItem& device);

// Answers the complaint, or nothing.
std::wstring RunCommandAction(const CommandAction& action);

} // namespace standin::settings
