#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace standin
{

// The two documents that a system web server joins from a folder of UIXML files. All texts are UTF-8. A file that is
// there but cannot be read throws std::runtime_error.

std::string JoinBindings(const std::filesystem::path& folder);

// Nothing when a name has no definition.
std::optional<std::string> JoinDefinitions(const std::filesystem::path& folder, const std::vector<std::string>& names,
                                           const std::string& language);

} // namespace standin
