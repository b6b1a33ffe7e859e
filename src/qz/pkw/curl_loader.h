#pragma once

#include "qz/pkw/osdep/unique_handle.h"

#include <cstddef>

// The HTTP client library, which has libcurl's interface and is loaded from the shared folder on first use.
namespace CurlLoader
{

struct Easy;

// The library's result codes that have a meaning here.
inline constexpr int Ok = 0;
inline constexpr int FailedInit = 2;

// A result other than size * count stops the transfer. No exception may leave it.
using WriteCallback = std::size_t (*)(char* data, std::size_t size, std::size_t count, void* context);

// Each with the type of its argument.
enum class Option : int
{
    LowSpeedLimit = 19,    // long, bytes per second
    LowSpeedTime = 20,     // long, seconds
    ConnectTimeout = 78,   // long, seconds
    WriteData = 10001,     // void*
    Url = 10002,           // const char*
    WriteFunction = 20011, // WriteCallback
};

enum class Info : int
{
    ResponseCode = 0x200002, // long*
};

// Loads the library when needed. Null when it cannot be loaded.
Easy* EasyInit() noexcept;

// These answer the library's result code, or FailedInit while it is not loaded.
int EasySetopt(Easy* handle, Option option, ...) noexcept;
int EasyPerform(Easy* handle) noexcept;
int EasyGetinfo(Easy* handle, Info info, ...) noexcept;
void EasyCleanup(Easy* handle) noexcept;

using UniqueEasy = qz::pkw::osdep::UniqueResource<Easy*, EasyCleanup>;

// 0 when the library is loaded, 1 when not. A failed load leaves nothing behind, and the next one starts afresh.
int Load() noexcept;

// No handle may be alive.
void Unload() noexcept;

} // namespace CurlLoader
