#pragma once

#include <cstdint>

// What the stand-in makes of the setting "ExceptionBehavior". The low three bits each switch off the handler of that
// CrashHandlerOption; the module's default, 0x350, has both of the following.
namespace ExceptionBehavior
{
inline constexpr std::uint32_t WriteDumps = 0x10;
inline constexpr std::uint32_t SurviveGuardedCalls = 0x40;
} // namespace ExceptionBehavior
