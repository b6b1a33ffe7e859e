#include "standins/server/http_client_install.h"

#include "qz/pkw/osdep/folders.h"
#include "standins/lumbrex/authorities.h"

namespace fs = std::filesystem;

namespace standin
{
namespace
{

constexpr char ClientFolder[] = "qzcurl";

void Install(const char* library, const fs::path& folder)
{
    const fs::path source = fs::path(qz::pkw::osdep::GetExePath().View()).replace_filename(library);
    fs::create_directories(folder);
    if (!::CopyFileW(source.c_str(), (folder / library).c_str(), FALSE))
        throw fs::filesystem_error("cannot install", source, folder,
                                   {static_cast<int>(::GetLastError()), std::system_category()});
}

} // namespace

void InstallHttpClient(const fs::path& sharedFolder)
{
    Install("lumbrex.dll", sharedFolder / ClientFolder);
    Install("qzsslinit.dll", sharedFolder / "qzssl");
}

fs::path TrustedAuthoritiesFile(const fs::path& sharedFolder)
{
    return sharedFolder / ClientFolder / AuthoritiesFileName;
}

} // namespace standin
