/*
 * Sets up the folders, files and registry values that the module expects on a computer where its
 * product is installed. The constructor creates the folders, copies the system's files into them,
 * writes the registry, and then sets up a server for each remote system that has documents. The
 * local locator and web server are started separately, the locator first, because the web server
 * needs it. The folders lie below m_folder, and the registry values point there.
 */
#include "standins/host/core/installation.h"

#include "qz/pkw/osdep/folders.h"
#include "standins/host/core/text.h"
#include "standins/server/http_client_install.h"
#include "standins/system/backends.h"
#include "sysitem/system_address.h"

namespace fs = std::filesystem;

namespace standin
{
namespace
{

constexpr wchar_t HostKey[] = L"Software\\Qzarnel\\Zorvex";
constexpr wchar_t InstallerKey[] = L"Software\\Qzarnel\\Common\\Installer";
constexpr wchar_t WebServerKey[] = L"Software\\Qzarnel\\WebServer";
constexpr char LocalAddress[] = "127.0.0.1";
constexpr wchar_t FilesSubfolder[] = L"files";
// Stands at the start of a registry text for the folder into which the system's files are copied.
constexpr std::wstring_view FilesPlaceholder = L"{files}";

void CopyFolder(const fs::path& source, const fs::path& target)
{
    // Created before the source is checked, so a missing source leaves an empty folder and is no
    // error.
    fs::create_directories(target);
    if (!fs::is_directory(source))
        return;

    for (const fs::directory_entry& entry : fs::directory_iterator(source))
    {
        const fs::path copy = target / entry.path().filename();
        if (entry.is_directory())
            CopyFolder(entry.path(), copy);
        else if (!::CopyFileW(entry.path().c_str(), copy.c_str(), FALSE))
            throw std::runtime_error("cannot read " + ToUtf8(entry.path().generic_wstring()));
    }
}

// Takes the keys by value, so the system's description stays unchanged. With the folder
// C:\T\files, the text {files}\a.txt becomes C:\T\files\a.txt. Values that are not text, and
// placeholders further inside a text, are left alone.
std::vector<RegistryKeyDescription> WithFilesFolder(std::vector<RegistryKeyDescription> keys, std::wstring_view folder)
{
    for (RegistryKeyDescription& key : keys)
    {
        for (auto& [name, value] : key.values)
        {
            if (auto* text = std::get_if<std::wstring>(&value); text && text->starts_with(FilesPlaceholder))
                text->replace(0, FilesPlaceholder.size(), folder);
        }
    }
    return keys;
}

} // namespace

Installation::Installation(const SystemDescription& system)
{
    fs::create_directories(DataFolder());
    fs::create_directories(DocumentsFolder());
    if (!system.folder.empty())
    {
        CopyFolder(system.folder / DocumentsSubfolder, DocumentsFolder());
        CopyFolder(system.folder / FilesSubfolder, m_folder.Path(FilesSubfolder).View());
    }
    InstallHttpClient(SharedFolder());
    WriteRegistry(system);

    for (const TargetDescription& remote : system.remote)
    {
        if (remote.documents.empty())
            continue;

        // The module does not ask the locator about a system whose name has a port.
        const SystemAddress address = SystemAddress::Parse(remote.name.c_str());
        // The remote's full name is the key, so a second entry with the same name adds no server.
        m_servers.try_emplace(remote.name, ToUtf8(address.host), remote.documents, address.port);
    }
}

fs::path Installation::SharedFolder() const
{
    return m_folder.Path(L"Shared").View();
}

fs::path Installation::DocumentsFolder() const
{
    return SharedFolder() / DocumentsSubfolder;
}

fs::path Installation::DataFolder() const
{
    return m_folder.Path(L"Data").View();
}

void Installation::StartLocalLocator()
{
    // Has to come before StartLocalWebServer, which does nothing without a locator.
    m_locator.emplace(LocalAddress);
}

void Installation::StartLocalWebServer()
{
    if (!m_locator)
        return;

    // The port is known only once the server exists, so the registry value cannot be written
    // earlier.
    const std::uint16_t port = m_webServer.emplace(*m_locator, DocumentsFolder()).Http().Port();
    // With null buffers, the call only tells whether the value exists, whatever its type. A port
    // that is already there is kept, so the system can name another server.
    const bool systemNamesAnother = ::RegGetValueW(HKEY_LOCAL_MACHINE, WebServerKey, L"Port", RRF_RT_ANY, nullptr,
                                                   nullptr, nullptr) == ERROR_SUCCESS;
    if (!systemNamesAnother)
        m_registry.SetDword(WebServerKey, L"Port", port);
}

// The system's own keys come last, so that they can overrule any of these.
void Installation::WriteRegistry(const SystemDescription& system) const
{
    // The module also takes the folder above its own for the host's, when it looks for help pages.
    m_registry.SetString(HostKey, L"SelfRegisteredPath", (ProgramFolder().parent_path() / L"").c_str());
    m_registry.SetString(HostKey, L"SelfRegisteredZxsPath", Backends::LibraryFolder().c_str());
    m_registry.SetString(InstallerKey, L"QZSHAREDDIR", SharedFolder().c_str());
    m_registry.SetString(InstallerKey, L"QZPUBAPPDATADIR", DataFolder().c_str());
    // The placeholder is replaced by the same folder to which the constructor copied the files.
    InstallRegistryKeys(WithFilesFolder(system.registry, m_folder.Path(FilesSubfolder).View()));
}

fs::path ProgramFolder()
{
    // Taken from the path of the running program, so it does not depend on the current directory.
    return fs::path(qz::pkw::osdep::GetExePath().View()).parent_path();
}

} // namespace standin
