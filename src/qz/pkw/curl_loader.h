#pragma once

#include "qz/pkw/osdep/unique_handle.h"

#include <cstddef>

// Only for the library's names and values: it is called through the loader alone, never linked.
#include <curl/curl.h>

// The HTTP client library, which has libcurl's interface and is loaded from the shared folder on first use.
namespace CurlLoader
{

struct Easy;

// The library's result codes that have a meaning here.
inline constexpr int Ok = CURLE_OK;
inline constexpr int FailedInit = CURLE_FAILED_INIT;

// A result other than size * count stops the transfer. No exception may leave it.
using WriteCallback = std::size_t (*)(char* data, std::size_t size, std::size_t count, void* context);

// Each with the type of its argument.
enum class Option : int
{
    LowSpeedLimit = CURLOPT_LOW_SPEED_LIMIT, // long, bytes per second
    LowSpeedTime = CURLOPT_LOW_SPEED_TIME,   // long, seconds
    ConnectTimeout = CURLOPT_CONNECTTIMEOUT, // long, seconds
    WriteData = CURLOPT_WRITEDATA,           // void*
    Url = CURLOPT_URL,                       // const char*
    WriteFunction = CURLOPT_WRITEFUNCTION,   // WriteCallback
};

enum class Info : int
{
    ResponseCode = CURLINFO_RESPONSE_CODE, // long*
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
