#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdlib>

struct CrashReportRecord
{
    static constexpr UINT32 CurrentVersion = 1;

    UINT32 version;
    UINT32 exceptionCode;
    INT64 exceptionAddress; // sign-extended
    wchar_t context[64];
    wchar_t localTime[64];
};

static_assert(sizeof(CrashReportRecord) == 272);
static_assert(offsetof(CrashReportRecord, context) == 16 && offsetof(CrashReportRecord, localTime) == 144);

namespace CrashHandlerOption
{
inline constexpr UINT32 UnhandledException = 0x1;
inline constexpr UINT32 InvalidParameter = 0x2;
inline constexpr UINT32 PureCall = 0x4;
} // namespace CrashHandlerOption

inline constexpr char ErrorReportingLibrary[] = "qzerInterface.dll";

// Its exports.
extern "C"
{
    HRESULT __cdecl qzer_initializeIfNeeded(const wchar_t* logFolder, UINT32 numLogsThreshold,
                                            UINT32 exceptionBehavior);
    UINT32 __cdecl qzer_getActiveHandlerOptions();
    LPTOP_LEVEL_EXCEPTION_FILTER __cdecl qzer_getUnhandledExceptionHandler();
    _invalid_parameter_handler __cdecl qzer_getInvalidParameterHandler();
    _purecall_handler __cdecl qzer_getPurecallHandler();

    // Answers an exception filter's disposition. The exception may be null.
    LONG __cdecl qzer_generateDumpFile(EXCEPTION_POINTERS* exception, const CrashReportRecord* record,
                                       wchar_t* dumpPath, UINT32 dumpPathCapacity);
}
