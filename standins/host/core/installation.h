#pragma once

#include "standins/machine/redirected_registry.h"
#include "standins/machine/temp_folder.h"
#include "standins/server/system_web_server.h"
#include "standins/system/system_description.h"

namespace standin
{

// What an installer would leave on the machine, and the services that would run there, for this process only: its own
// HKEY_LOCAL_MACHINE, a temporary folder, and servers on loopback addresses. Failures are std::runtime_error.
class Installation : qz::pkw::Noncopyable
{
public:
    // Copies the system folder's documents and files, and starts the servers of the remote systems that have documents.
    explicit Installation(const SystemDescription& system);

    const RedirectedRegistry& Registry() const noexcept { return m_registry; }

    std::filesystem::path SharedFolder() const;
    std::filesystem::path DocumentsFolder() const; // where the module reads the local UIXML documents
    std::filesystem::path DataFolder() const;      // holds ZVX\Data\zxdiag.ini and ZVX\Logs

    // Without it, the module waits five seconds at its start.
    void StartLocalLocator();
    ServiceLocator& LocalLocator() { return m_locator.value(); }

    // Offers the local documents as a remote system's server does, and so "Web Configuration". Needs the locator.
    void StartLocalWebServer();

    // By the name of the remote system.
    TargetServer& Server(const std::wstring& system) { return m_servers.at(system); }

private:
    void WriteRegistry(const SystemDescription& system) const;

    TempFolder m_folder;
    RedirectedRegistry m_registry;
    std::optional<ServiceLocator> m_locator;
    std::optional<SystemWebServer> m_webServer;
    std::map<std::wstring, TargetServer> m_servers;
};

// Below a system folder, and below the shared folder.
inline constexpr wchar_t DocumentsSubfolder[] = L"uixml\\sysconfig";

// The folder of the running program.
std::filesystem::path ProgramFolder();

} // namespace standin
