#include "framework/process/launch_process.h"

#include "qz/pkw/osdep/reg_key.h"

#include <shellapi.h>

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr wchar_t BrowserKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

} // namespace

osdep::UniqueHandle LaunchProcess(const wchar_t* file, const wchar_t* parameters, const wchar_t* workingFolder,
                                  LaunchOptions options) noexcept
{
    SHELLEXECUTEINFOW request{sizeof(request)};
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = options.elevated ? L"runas" : L"open";
    request.lpFile = file;
    request.lpParameters = parameters;
    request.lpDirectory = workingFolder;
    request.nShow = options.hidden ? SW_HIDE : SW_SHOWNORMAL;
    return osdep::UniqueHandle(::ShellExecuteExW(&request) ? request.hProcess : nullptr);
}

WideString GetBrowserPath()
{
    return osdep::RegKey(osdep::RegRoot::LocalMachine, BrowserKey, {.base = L""}).GetString(L"");
}
