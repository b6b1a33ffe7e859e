#pragma once

#include <filesystem>

namespace standin
{

// Copies lumbrex.dll and qzsslinit.dll from beside the running program to where the module looks for them in a shared
// folder. Throws std::filesystem::filesystem_error.
void InstallHttpClient(const std::filesystem::path& sharedFolder);

// The PEM file with the authorities that the installed client trusts. Without it, every HTTPS transfer fails.
std::filesystem::path TrustedAuthoritiesFile(const std::filesystem::path& sharedFolder);

} // namespace standin
