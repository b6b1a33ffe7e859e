// qzerInterface.dll: writes a minidump for each crash into the log folder, and keeps only the newest ones.

#include "sdk/error_reporting.h"

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/qzerInterface/behavior.h"

#include <dbghelp.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr UINT32 AllHandlers =
    CrashHandlerOption::UnhandledException | CrashHandlerOption::InvalidParameter | CrashHandlerOption::PureCall;
constexpr wchar_t DumpExtension[] = L".dmp";

// It also serializes MiniDumpWriteDump, and is recursive because a crash may strike while it is held.
std::recursive_mutex lock;
fs::path logFolder;
UINT32 maxDumps = 0;
UINT32 behavior = ExceptionBehavior::SurviveGuardedCalls;
unsigned dumpsWritten = 0;

// Names sort by age.
fs::path NextDumpPath()
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    wchar_t name[MAX_PATH];
    std::swprintf(name, std::size(name), L"%04u%02u%02u-%02u%02u%02u-%lu-%04u%ls", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, ::GetCurrentProcessId(), ++dumpsWritten, DumpExtension);
    return logFolder / name;
}

void RemoveOldDumps()
{
    std::vector<fs::path> dumps;
    for (const fs::path& path : fs::directory_iterator(logFolder))
    {
        if (path.extension() == DumpExtension)
            dumps.push_back(path);
    }
    std::ranges::sort(dumps, std::greater());
    for (std::size_t i = std::max(maxDumps, 1U); i < dumps.size(); ++i)
        fs::remove(dumps[i]);
}

// The report record goes into the dump as a stream of its own.
bool WriteDump(const fs::path& path, EXCEPTION_POINTERS* exception, CrashReportRecord record)
{
    const auto file = qz::pkw::osdep::AdoptFileHandle(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

    // Wine would read every module's debug information, which a dump does not need and on some of which it crashes.
    ::SymSetOptions(::SymGetOptions() | SYMOPT_DEFERRED_LOADS);

    MINIDUMP_EXCEPTION_INFORMATION crash{::GetCurrentThreadId(), exception, FALSE};
    MINIDUMP_USER_STREAM stream{LastReservedStream + 1, sizeof(record), &record};
    MINIDUMP_USER_STREAM_INFORMATION streams{1, &stream};
    return file && ::MiniDumpWriteDump(::GetCurrentProcess(), ::GetCurrentProcessId(), file.Get(), MiniDumpNormal,
                                       exception ? &crash : nullptr, &streams, nullptr);
}

void ReportFatalError(EXCEPTION_POINTERS* exception, std::wstring_view context) noexcept
{
    CrashReportRecord record{CrashReportRecord::CurrentVersion};
    context.copy(record.context, std::size(record.context) - 1);
    qzer_generateDumpFile(exception, &record, nullptr, 0);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception)
{
    ReportFatalError(exception, L"Unhandled exception");
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t)
{
    ReportFatalError(nullptr, L"Invalid parameter");
}

void OnPureCall()
{
    ReportFatalError(nullptr, L"Pure virtual call");
}

} // namespace

// The latest settings hold, since one process may load the module many times.
HRESULT qzer_initializeIfNeeded(const wchar_t* folder, UINT32 numLogsThreshold, UINT32 exceptionBehavior)
{
    return HostCall([&] {
        if (!folder || !*folder)
            ThrowHResult(E_INVALIDARG);
        const std::lock_guard guard(lock);
        logFolder = folder;
        maxDumps = numLogsThreshold;
        behavior = exceptionBehavior;
    });
}

UINT32 qzer_getActiveHandlerOptions()
{
    const std::lock_guard guard(lock);
    return AllHandlers & ~behavior;
}

LPTOP_LEVEL_EXCEPTION_FILTER qzer_getUnhandledExceptionHandler()
{
    return OnUnhandledException;
}

_invalid_parameter_handler qzer_getInvalidParameterHandler()
{
    return OnInvalidParameter;
}

_purecall_handler qzer_getPurecallHandler()
{
    return OnPureCall;
}

LONG qzer_generateDumpFile(EXCEPTION_POINTERS* exception, const CrashReportRecord* record, wchar_t* dumpPath,
                           UINT32 dumpPathCapacity)
{
    const std::lock_guard guard(lock);
    HostCall([&] {
        if (!(behavior & ExceptionBehavior::WriteDumps))
            return;
        fs::create_directories(logFolder);
        const fs::path path = NextDumpPath();
        if (WriteDump(path, exception, Require(record)) && path.native().size() < dumpPathCapacity)
            std::wcscpy(dumpPath, path.c_str());
        RemoveOldDumps();
    });
    return behavior & ExceptionBehavior::SurviveGuardedCalls ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}
