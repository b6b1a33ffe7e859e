#include <windows.h>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <io.h>
#include <ole2.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace
{

// GoogleTest writes UTF-8. It goes out untranslated and at once, so that a crash loses none of it.
void UseRawOutput()
{
    ::SetConsoleOutputCP(CP_UTF8);
    for (FILE* stream : {stdout, stderr})
    {
        _setmode(_fileno(stream), _O_BINARY);
        std::setvbuf(stream, nullptr, _IONBF, 0);
    }
}

// A failed assertion or std::terminate becomes a crash, for which Wine prints a backtrace, and never a message box.
void CrashOnAbort()
{
    _set_error_mode(_OUT_TO_STDERR);
    std::signal(SIGABRT, [](int) { __builtin_trap(); });
}

void* ImageAt(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    ::VirtualQuery(address, &region, sizeof(region));
    return region.AllocationBase;
}

bool IsEndOfList(const EXCEPTION_REGISTRATION_RECORD* frame)
{
    return frame == reinterpret_cast<void*>(-1);
}

// Whether the code that faulted is ready for it: it runs inside a guard of the module, or is a system library that
// probes an address. The only other handlers are ntdll's, around a thread, a window procedure or a library's start.
bool IsExpected(const EXCEPTION_RECORD& fault, const EXCEPTION_REGISTRATION_RECORD& innermost)
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ImageAt(reinterpret_cast<void*>(innermost.Handler)) != ntdll || ImageAt(fault.ExceptionAddress) == ntdll;
}

// Leaves a fault that nobody expects to the thread's outermost handler, which ends the process with a backtrace.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception)
{
    EXCEPTION_REGISTRATION_RECORD*& handlers = reinterpret_cast<NT_TIB*>(NtCurrentTeb())->ExceptionList;
    if (IsEndOfList(handlers))
        return EXCEPTION_CONTINUE_SEARCH;

    // A trap is a sanitizer's finding or a failed assertion, which not even a guard may hide.
    const EXCEPTION_RECORD& fault = *exception->ExceptionRecord;
    const bool isTrap = fault.ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION;
    if (isTrap || (fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && !IsExpected(fault, *handlers)))
    {
        while (!IsEndOfList(handlers->Next))
            handlers = handlers->Next;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// The system passes over a fault in a window procedure, and the test would go on without the rest of that message.
void CrashOnAnyFault()
{
    ::AddVectoredExceptionHandler(FALSE, OnException);
}

// The next test in this sandbox must not meet a server or a host that this one started.
void EndChildProcessesOnExit()
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr); // closed by the end of the process
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    ::AssignProcessToJobObject(job, ::GetCurrentProcess());
}

// Tests run on a thread like the host's UI thread.
class OleEnvironment : public testing::Environment
{
    void SetUp() override { ASSERT_HRESULT_SUCCEEDED(::OleInitialize(nullptr)); }

    void TearDown() override { ::OleUninitialize(); }
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    UseRawOutput();
    CrashOnAbort();
    CrashOnAnyFault();
    EndChildProcessesOnExit();
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new OleEnvironment);
    return RUN_ALL_TESTS();
}
