#include "framework/process/restart_prompt.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "resources/resource_ids.h"
#include "winui/resource_strings.h"

namespace
{

// Takes the shutdown privilege and asks Windows to restart.
HRESULT RestartComputer() noexcept
{
    constexpr DWORD Reason =
        SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_MAINTENANCE;
    static_assert(Reason == 0x80040001);

    qz::pkw::osdep::UniqueHandle token;
    TOKEN_PRIVILEGES privileges{1, {{{}, SE_PRIVILEGE_ENABLED}}};
    const bool restarting =
        ::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Put()) &&
        ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid) &&
        ::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) &&
        ::ExitWindowsEx(EWX_REBOOT, Reason);
    const DWORD error = ::GetLastError();
    return restarting ? S_OK : HRESULT_FROM_WIN32(error);
}

} // namespace

HRESULT PromptRestart(IzxHostUI* host, AskUser ask, const wchar_t* details)
{
    if (ask == AskUser::No)
        return RestartComputer();
    if (!host)
        return E_POINTER;

    const WideString question = details && *details ? FormatResourceString(IDS_RESTART_PROMPT_DETAILS, {details})
                                                    : LoadStringResource(IDS_RESTART_PROMPT);
    int answer = IDNO;
    const HRESULT shown =
        host->MessageBox(question.Data(), LoadStringResource(IDS_SAVE).Data(), MB_YESNO | MB_ICONQUESTION, &answer);
    if (FAILED(shown))
        return shown;
    if (answer != IDYES)
        return S_FALSE;

    const HRESULT result = RestartComputer();
    if (FAILED(result))
        host->MessageBox(LoadStringResource(IDS_RESTART_FAILED).Data(), nullptr, MB_ICONERROR, nullptr);
    return result;
}
