#include "qz/pkw/osdep/folders.h"

#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/reg_key.h"
#include "qz/pkw/release_assert.h"

#include <shlobj.h>

#include <array>
#include <optional>
#include <vector>

namespace qz::pkw::osdep
{
namespace
{

// The query fills a buffer and answers the length: 0 for a failure, and the buffer's size or more when it is too small.
template <class Query>
WideString QueryPath(Query query)
{
    for (std::vector<wchar_t> buffer(MAX_PATH + 1);; buffer.resize(buffer.size() * 2))
    {
        const DWORD length = query(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            Throw(WinError());
        if (length < buffer.size())
            return {buffer.data(), length};
    }
}

std::optional<WideString> InstallerSetting(const wchar_t* name)
{
    return ReadMachineSetting(L"Common\\Installer", name);
}

std::optional<WideString> ShellFolder(int folder, SHGFP_TYPE type)
{
    std::array<char, MAX_PATH> path{};
    if (FAILED(::SHGetFolderPathA(nullptr, folder, nullptr, type, path.data())))
        return std::nullopt;
    return WideString(path.data());
}

} // namespace

WideString GetCommonAppDataDirectory()
{
    if (const auto configured = InstallerSetting(L"QZPUBAPPDATADIR"))
        return *configured;

    for (const SHGFP_TYPE type : {SHGFP_TYPE_CURRENT, SHGFP_TYPE_DEFAULT})
    {
        if (const auto folder = ShellFolder(CSIDL_COMMON_APPDATA, type))
            return JoinPath(*folder, L"Qzarnel");
    }

    ReleaseAssert("false", "failed to get common appdata directory from both registry and SHGetFolderPath()", __FILE__,
                  __LINE__);
    return JoinPath(GetTempDirectory(), L"Qzarnel Common App Data");
}

WideString GetQZSharedDir()
{
    if (const auto configured = InstallerSetting(L"QZSHAREDDIR"))
        return *configured;
    if (const auto installation = InstallerSetting(L"QZDIR"))
        return JoinPath(*installation, L"Shared");
    if (const auto programFiles = ShellFolder(CSIDL_PROGRAM_FILES, SHGFP_TYPE_CURRENT))
        return JoinPath(*programFiles, L"Qzarnel\\Shared");
    Throw(exception::NotFound2("Qzarnel Shared Directory"));
}

WideString GetTempDirectory()
{
    return QueryPath(::GetTempPathW);
}

WideString GetWorkingDirectory()
{
    return QueryPath(::GetCurrentDirectoryW);
}

WideString GetExePath()
{
    return GetModulePath(nullptr);
}

WideString GetExeBaseName()
{
    const WideString name = GetFileName(GetExePath());
    return name.SubString(0, name.FindLastChar(L'.'));
}

WideString GetModulePath(HMODULE module)
{
    return MakeAbsolute(
        QueryPath([module](DWORD size, wchar_t* buffer) { return ::GetModuleFileNameW(module, buffer, size); }));
}

WideString GetModuleDirectory(HMODULE module)
{
    WideString folder = GetParentPath(GetModulePath(module));
    EnsureTrailingSeparator(folder);
    return folder;
}

} // namespace qz::pkw::osdep
