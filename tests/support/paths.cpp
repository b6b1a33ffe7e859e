#include "tests/support/paths.h"

#include <windows.h>

#include <string>

namespace zx::test
{

std::filesystem::path BinDir()
{
    std::wstring executable(UNICODE_STRING_MAX_CHARS, L'\0');
    executable.resize(GetModuleFileNameW(nullptr, executable.data(), executable.size()));
    return std::filesystem::path(executable).parent_path();
}

std::filesystem::path SourceDir()
{
    return (BinDir() / ZXCAT_ROOT_FROM_BIN).lexically_normal();
}

std::filesystem::path ReleaseBinDir()
{
    return SourceDir() / "build" / "bin";
}

} // namespace zx::test
