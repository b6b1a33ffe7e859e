#include "standins/server/system_web_server.h"

#include "qz/pkw/service_locator.h"
#include "standins/server/document_folder.h"

#include <sstream>

namespace standin
{
namespace
{

// For someone who comes with a browser.
std::string HomePage()
{
    return std::string("<!DOCTYPE html><title>System Web Server</title><h1>System Web Server</h1>"
                       "<p>This stand-in has no settings of its own. It serves the system's <a href=\"") +
           BindingsTarget + "\">UIXML bindings</a> and their definitions.</p>";
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// Still encoded; empty when the query lacks it.
std::string Parameter(const std::string& query, const std::string& name)
{
    for (const std::string& pair : Split(query, '&'))
    {
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
    }
    return {};
}

HttpReply AnswerDefinitions(const std::filesystem::path& documents, const std::string& query)
{
    std::vector<std::string> names = Split(Parameter(query, "items"), ',');
    if (names.empty())
        return {HttpReply::BadRequest, {}};
    for (std::string& name : names)
        name = PercentDecode(name);

    const auto document = JoinDefinitions(documents, names, PercentDecode(Parameter(query, "loc")));
    return document ? HttpReply{HttpReply::Ok, *document} : HttpReply{HttpReply::NotFound, {}};
}

HttpReply Answer(const std::filesystem::path& documents, const std::string& target)
{
    if (target == "/")
        return {HttpReply::Ok, HomePage()};
    if (target == BindingsTarget)
        return {HttpReply::Ok, JoinBindings(documents)};
    if (const std::string prefix = std::string(DefinitionsTarget) + "?"; target.starts_with(prefix))
        return AnswerDefinitions(documents, target.substr(prefix.size()));
    return {HttpReply::NotFound, {}};
}

} // namespace

SystemWebServer::SystemWebServer(ServiceLocator& locator, const std::filesystem::path& documents, std::uint16_t port)
    : m_locator(locator), m_http(locator.Http().Address(), port, std::bind_front(Answer, documents))
{
    m_locator.Register(SvcLocWebServerHttpPath, m_http.Port());
}

SystemWebServer::~SystemWebServer()
{
    m_locator.Unregister(SvcLocWebServerHttpPath);
}

std::string SystemWebServer::Url() const
{
    return "http://" + m_http.Address() + ":" + std::to_string(m_http.Port());
}

} // namespace standin
