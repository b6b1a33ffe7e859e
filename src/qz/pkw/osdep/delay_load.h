#pragma once

#include "qz/pkw/osdep/unique_handle.h"

struct ImgDelayDescr;

namespace qz::pkw::osdep
{

// The structured exceptions of the delay-load protocol. Their one argument is a DelayLoadInfo*.
inline constexpr DWORD DelayLoadLibraryMissing = 0xC06D007E;
inline constexpr DWORD DelayLoadFunctionMissing = 0xC06D007F;

// What the thunks of a delay-import library call: loads the library, calls its optional export "qzPostDelayLoad", and
// stores the function's address in the slot. Raises one of the exceptions above.
FARPROC DelayLoadHelper(const ImgDelayDescr* descriptor, FARPROC* slot);

// Tells whether a delay-loaded function can be called without raising. While the answer is held, it can:
//
//     if (const auto library = ProbeDelayImport("zxRmCfg.dll", "zxrcGetSystemWebServerPort"))
//         result = zxrcGetSystemWebServerPort(...);
[[nodiscard]] UniqueModule ProbeDelayImport(const char* library, const char* function) noexcept;

} // namespace qz::pkw::osdep
