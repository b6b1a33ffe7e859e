#include "framework/process/os_name.h"

#include <cwchar>
#include <optional>

namespace
{

struct Release
{
    DWORD major;
    DWORD minor;
    const wchar_t* workstation;
    const wchar_t* server;
};

constexpr Release Releases[] = {
    {10, 0, L"Windows 10", L"Windows Server 2016"},   {6, 3, L"Windows 8.1", L"Windows Server 2012 R2"},
    {6, 2, L"Windows 8", L"Windows Server 2012"},     {6, 1, L"Windows 7", L"Windows Server 2008 R2"},
    {6, 0, L"Windows Vista", L"Windows Server 2008"},
};

struct Edition
{
    WORD suite;
    const wchar_t* suffix;
};

constexpr Edition ServerEditions[] = {
    {VER_SUITE_DATACENTER, L" Datacenter Edition"},
    {VER_SUITE_ENTERPRISE, L" Enterprise Edition"},
    {VER_SUITE_BLADE, L" Web Edition"},
};

const wchar_t* ReleaseName(const OSVERSIONINFOEXW& version) noexcept
{
    for (const Release& release : Releases)
    {
        if (release.major == version.dwMajorVersion && release.minor == version.dwMinorVersion)
            return version.wProductType == VER_NT_WORKSTATION ? release.workstation : release.server;
    }
    return L"Windows";
}

const wchar_t* EditionSuffix(const OSVERSIONINFOEXW& version) noexcept
{
    if (version.wProductType == VER_NT_WORKSTATION)
        return version.wSuiteMask & VER_SUITE_PERSONAL ? L" Home Edition" : L" Professional";
    if (version.wProductType != VER_NT_DOMAIN_CONTROLLER && version.wProductType != VER_NT_SERVER)
        return L"";

    for (const Edition& edition : ServerEditions)
    {
        if (version.wSuiteMask & edition.suite)
            return edition.suffix;
    }
    return L" Standard Edition";
}

std::optional<OSVERSIONINFOEXW> ReadVersion() noexcept
{
    OSVERSIONINFOEXW version{sizeof(version)};
    if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)))
        return std::nullopt;
    return version;
}

} // namespace

WideString GetOsDisplayName(const OSVERSIONINFOEXW& version, OsDetails details)
{
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return L"Unknown/unsupported operating system";

    WideString name = ReleaseName(version);
    name += EditionSuffix(version);
    if (details == OsDetails::Yes)
    {
        wchar_t text[MAX_PATH];
        std::swprintf(text, std::size(text), L" %ls (%lu.%.2lu.%lu)", version.szCSDVersion, version.dwMajorVersion,
                      version.dwMinorVersion, version.dwBuildNumber);
        name += text;
    }
    return name;
}

WideString GetOsDisplayName(OsDetails details)
{
    static const std::optional<OSVERSIONINFOEXW> version = ReadVersion();
    return version ? GetOsDisplayName(*version, details) : WideString();
}
