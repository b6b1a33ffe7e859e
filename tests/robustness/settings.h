#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace zx::test
{

// A number from the environment, with which a short run is made a long one.
inline std::uint64_t ReadSetting(const char* variable, std::uint64_t otherwise)
{
    const char* const text = std::getenv(variable);
    return text ? std::stoull(text) : otherwise;
}

} // namespace zx::test
