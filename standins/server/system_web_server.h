#pragma once

#include "standins/server/service_locator.h"

#include <filesystem>

namespace standin
{

inline constexpr char BindingsTarget[] = "/qzsysapi/itembindings";
inline constexpr char DefinitionsTarget[] = "/qzsysapi/itemdefs";

// A system's web server. It serves the UIXML documents of a folder, which it reads anew for each request, on a port
// of the locator's address, and is registered with the locator while it lives.
class SystemWebServer
{
public:
    SystemWebServer(ServiceLocator& locator, const std::filesystem::path& documents,
                    std::uint16_t port = HttpServer::AnyPort);
    ~SystemWebServer();

    std::string Url() const; // "http://127.0.0.2:49152"
    HttpServer& Http() noexcept { return m_http; }

private:
    ServiceLocator& m_locator;
    HttpServer m_http;
};

// What a remote system offers to the network.
struct TargetServer
{
    TargetServer(const std::string& address, const std::filesystem::path& documents,
                 std::uint16_t webPort = HttpServer::AnyPort)
        : locator(address), web(locator, documents, webPort)
    {
    }

    ServiceLocator locator;
    SystemWebServer web;
};

} // namespace standin
