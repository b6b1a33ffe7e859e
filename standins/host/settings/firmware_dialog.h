#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

namespace standin::settings
{

// One of the two is empty.
struct FirmwareChoice
{
    std::filesystem::path file;
    std::wstring version;
};

// Nothing when the user cancels. Browsing starts in the folder, where a relative path is looked for as well.
std::optional<FirmwareChoice> ChooseFirmware(HWND owner, const std::filesystem::path& folder);

} // namespace standin::settings
