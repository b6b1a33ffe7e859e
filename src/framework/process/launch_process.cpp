#include "framework/process/launch_process.h"

#include <shellapi.h>

qz::pkw::osdep::UniqueHandle LaunchProcess(const wchar_t* file, const wchar_t* parameters, const wchar_t* workingFolder,
                                           LaunchOptions options) noexcept
{
    SHELLEXECUTEINFOW request{sizeof(request)};
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = options.elevated ? L"runas" : L"open";
    request.lpFile = file;
    request.lpParameters = parameters;
    request.lpDirectory = workingFolder;
    request.nShow = options.hidden ? SW_HIDE : SW_SHOWNORMAL;
    return qz::pkw::osdep::UniqueHandle(::ShellExecuteExW(&request) ? request.hProcess : nullptr);
}
