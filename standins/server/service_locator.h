#pragma once

#include "standins/server/http_server.h"

#include <map>
#include <mutex>

namespace standin
{

// A system's service locator on port 3580 of a loopback address. It also answers the readiness probe.
class ServiceLocator
{
public:
    explicit ServiceLocator(const std::string& address);

    // The path is plain text and begins with a slash.
    void Register(const std::string& servicePath, std::uint16_t port);
    void Unregister(const std::string& servicePath);

    HttpServer& Http() noexcept { return m_http; }

private:
    HttpReply Answer(const std::string& target) const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::uint16_t> m_ports;

    // Last, so that no request outlives what it reads.
    HttpServer m_http;
};

} // namespace standin
