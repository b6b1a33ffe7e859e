#pragma once

#include "devices/item/uixml_command_info.h"
#include "framework/provider/resource_loaders.h"

#include <optional>

// The launched program's own icon, or else the id of a shared one.
struct CommandIcon
{
    HICON handle = nullptr;
    int id = NoResource;
};

// Nothing for a command that is not offered: one that is hidden, or has nothing to run.
std::optional<CommandIcon> GetUixmlCommandIcon(const CzxUixmlCommandInfo& command);

// Opens the command's page or starts its program for the item, and tells the user when that fails.
void RunCommandAction(const qz::wdr::uixml::CommandDefinition& command, ISysItemProperties* item);
