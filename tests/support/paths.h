#pragma once

#include <filesystem>

namespace zx::test
{

// The folder of the running executable, which also holds the module and the stand-ins of the same build.
std::filesystem::path BinDir();

// The root of the source tree, for sample/ and fixtures.
std::filesystem::path SourceDir();

// The release build's binaries. scripts/test brings them up to date for tests/system only.
std::filesystem::path ReleaseBinDir();

} // namespace zx::test
