#include "standins/server/service_locator.h"

#include "qz/pkw/service_locator.h"

namespace standin
{

ServiceLocator::ServiceLocator(const std::string& address)
    : m_http(address, SvcLocPort, [this](const std::string& target) { return Answer(target); })
{
}

void ServiceLocator::Register(const std::string& servicePath, std::uint16_t port)
{
    const std::lock_guard lock(m_mutex);
    m_ports[servicePath] = port;
}

void ServiceLocator::Unregister(const std::string& servicePath)
{
    const std::lock_guard lock(m_mutex);
    m_ports.erase(servicePath);
}

HttpReply ServiceLocator::Answer(const std::string& target) const
{
    const std::lock_guard lock(m_mutex);
    if (target == "/dumpinfo")
    {
        HttpReply listing;
        for (const auto& [path, port] : m_ports)
            listing.body += path + " " + std::to_string(port) + "\r\n";
        return listing;
    }

    // A lookup names the service without its leading slash.
    const auto found = m_ports.find("/" + PercentDecode(target));
    if (found == m_ports.end())
        return {HttpReply::NotFound, {}};
    return {HttpReply::Ok, "Port=" + std::to_string(found->second) + "\r\n"};
}

} // namespace standin
