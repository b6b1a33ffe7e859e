#include "qz/pkw/service_locator.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/service_locator_connection.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using qz::pkw::osdep::Deadline;

namespace
{

// For connecting, for sending, and for each byte of the reply.
constexpr int StepTimeoutMs = 5000;

// For reading and draining a whole reply: room for one full pause and little more, since menus wait for a lookup.
constexpr int ReplyTimeoutMs = StepTimeoutMs + 1000;

constexpr int RetryIntervalMs = 1000;
constexpr std::size_t ReplyLineSize = 1024;

// Empty when memory is short.
std::string MakeLookupRequest(const char* servicePath) noexcept
{
    const qz::pkw::osdep::UniqueResource<char*, SvcLocFreeEscapedPath> escaped(
        SvcLocEscapePath(*servicePath == '/' ? servicePath + 1 : servicePath));
    try
    {
        return escaped ? "GET " + std::string(escaped.Get()) + " HTTP/1.0\r\n\r\n" : std::string();
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

std::uint16_t ReadPort(SvcLocConnection& connection) noexcept
{
    std::array<char, ReplyLineSize> line{};
    while (connection.ReadLine(line, StepTimeoutMs))
    {
        for (const std::string_view prefix : {"Mapping=", "Port="})
        {
            if (std::string_view(line.data()).starts_with(prefix))
                return static_cast<std::uint16_t>(std::atoi(line.data() + prefix.size()));
        }
    }
    return 0;
}

bool IsDottedQuad(const char* host) noexcept
{
    std::array<int, 4> parts{};
    return std::sscanf(host, "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]) == std::ssize(parts) &&
           std::ranges::all_of(parts, [](int part) { return part <= UINT8_MAX; });
}

void PauseBeforeRetry(const Deadline& deadline) noexcept
{
    ::Sleep(static_cast<DWORD>(deadline.Clip(RetryIntervalMs)));
}

// Gives up on a connection that the server has closed, since no later probe on it could succeed.
bool ConnectAndProbe(std::uint32_t address, std::uint16_t port, const Deadline& deadline) noexcept
{
    SvcLocConnection connection;
    if (!connection.Connect(address, port, deadline.Remaining()))
        return false;

    while (deadline.HasTimeLeft())
    {
        if (SvcLocProbeServer(connection, deadline.Remaining()))
            return true;
        if (!connection.IsAlive())
            break;
        PauseBeforeRetry(deadline);
    }
    return false;
}

} // namespace

char* SvcLocEscapePath(const char* path) noexcept
{
    if (!path)
        return nullptr;

    constexpr std::size_t EscapeLength = std::string_view("%XX").size();
    auto* const escaped = static_cast<char*>(std::malloc(std::strlen(path) * EscapeLength + 1));
    if (!escaped)
        return nullptr;

    char* out = escaped;
    for (const char c : std::string_view(path))
    {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            *out++ = c;
        else
            out += std::snprintf(out, EscapeLength + 1, "%%%02X", static_cast<unsigned char>(c));
    }
    *out = '\0';
    return escaped;
}

void SvcLocFreeEscapedPath(char* escaped) noexcept
{
    std::free(escaped);
}

std::uint32_t SvcLocResolveHost(const char* host) noexcept
{
    if (!host || !*host)
        return INADDR_LOOPBACK;
    if (IsDottedQuad(host))
        return ::ntohl(::inet_addr(host));

    const hostent* const entry = ::gethostbyname(host);
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0])
        return SvcLocUnresolved;
    u_long address = 0;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return ::ntohl(address);
}

std::uint16_t SvcLocLookupPort(const char* host, const char* servicePath, bool* requestSent) noexcept
{
    bool unwanted = false;
    bool& sent = requestSent ? *requestSent : unwanted;
    sent = false;
    if (!servicePath)
        return 0;

    const std::string request = MakeLookupRequest(servicePath);
    SvcLocConnection connection;
    if (request.empty() || !connection.Connect(SvcLocResolveHost(host), SvcLocPort, StepTimeoutMs))
        return 0;

    sent = connection.SendString(request.c_str(), StepTimeoutMs);
    connection.LimitReply(ReplyTimeoutMs);
    const std::uint16_t port = sent ? ReadPort(connection) : 0;
    connection.GracefulClose(SvcLocConnection::Drain::Yes);
    return port;
}

SvcLocResult SvcLocGetSchemePort(const char* host, SvcLocMode mode, std::uint16_t* port, char* scheme,
                                 const char* httpPath, const char* httpsPath) noexcept
{
    const bool triesBoth = mode == SvcLocMode::PreferHttps || mode == SvcLocMode::PreferHttp;
    if (!host || !port || mode > SvcLocMode::HttpOnly || (triesBoth && !scheme))
        return SvcLocResult::BadArguments;

    struct Service
    {
        std::string_view scheme;
        const char* path;
    };
    std::array services{Service{"http", httpPath}, Service{"https", httpsPath}};
    if (mode == SvcLocMode::PreferHttps || mode == SvcLocMode::HttpsOnly)
        std::ranges::reverse(services);

    for (const Service& service : std::span(services).first(triesBoth ? services.size() : 1))
    {
        bool sent = false;
        *port = SvcLocLookupPort(host, service.path, &sent);
        if (!sent)
            return SvcLocResult::Unreachable;
        if (*port == 0)
            continue;
        if (scheme)
            scheme[service.scheme.copy(scheme, SvcLocSchemeSize - 1)] = '\0';
        return SvcLocResult::Found;
    }
    return SvcLocResult::NoPort;
}

SvcLocResult SvcLocGetWebServerPort(const char* host, SvcLocMode mode, std::uint16_t* port, char* scheme) noexcept
{
    return SvcLocGetSchemePort(host, mode, port, scheme, SvcLocWebServerHttpPath, SvcLocWebServerHttpsPath);
}

bool SvcLocWaitForServer(const char* host, std::uint16_t port, int timeoutMs) noexcept
{
    const Deadline deadline(timeoutMs);
    if (!SvcLocSocketsStartup())
        return false;

    while (deadline.HasTimeLeft())
    {
        if (ConnectAndProbe(SvcLocResolveHost(host), port != 0 ? port : SvcLocPort, deadline))
            return true;
        PauseBeforeRetry(deadline);
    }
    return false;
}
