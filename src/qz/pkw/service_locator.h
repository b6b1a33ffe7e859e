#pragma once

#include <cstddef>
#include <cstdint>

// The client of the service locator, which every system runs and which tells on what port a service listens.
// Everything here may be called from any thread.

inline constexpr std::uint16_t SvcLocPort = 3580;
inline constexpr int SvcLocNoTimeout = -1;

inline constexpr char SvcLocWebServerHttpPath[] = "/Qzarnel/Web Servers/QZ System Web Server/http";
inline constexpr char SvcLocWebServerHttpsPath[] = "/Qzarnel/Web Servers/QZ System Web Server/https";

enum class SvcLocMode : std::uint32_t
{
    PreferHttps = 0,
    PreferHttp = 1,
    HttpsOnly = 2,
    HttpOnly = 3
};

enum class SvcLocResult : std::int32_t
{
    Found = 0,
    Unreachable = -1,
    NoPort = -2,
    BadArguments = -3
};

inline constexpr std::size_t SvcLocSchemeSize = sizeof "https";

// Counted. Lookups need a start-up that is not yet matched by a clean-up.
bool SvcLocSocketsStartup() noexcept;
bool SvcLocSocketsCleanup() noexcept;

// 0 when the host knows no port. requestSent, which may be null, tells whether the whole request went out.
std::uint16_t SvcLocLookupPort(const char* host, const char* servicePath, bool* requestSent) noexcept;

// scheme receives "http" or "https" and holds SvcLocSchemeSize bytes. It may be null when the mode leaves no choice.
SvcLocResult SvcLocGetSchemePort(const char* host, SvcLocMode mode, std::uint16_t* port, char* scheme,
                                 const char* httpPath, const char* httpsPath) noexcept;
SvcLocResult SvcLocGetWebServerPort(const char* host, SvcLocMode mode, std::uint16_t* port, char* scheme) noexcept;

// True when the server answered the readiness probe in time. A null host is this machine and port 0 the locator's.
// It calls SvcLocSocketsStartup and leaves the matching clean-up to the caller.
bool SvcLocWaitForServer(const char* host, std::uint16_t port, int timeoutMs) noexcept;

inline constexpr std::uint32_t SvcLocUnresolved = 0xFFFFFFFF;

// An IPv4 address in host byte order, or SvcLocUnresolved. A null or empty host is this machine.
std::uint32_t SvcLocResolveHost(const char* host) noexcept;

// A copy with all but ASCII letters and digits percent-encoded; null for a null path and when memory is short.
char* SvcLocEscapePath(const char* path) noexcept;
void SvcLocFreeEscapedPath(char* escaped) noexcept;
