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
    SetConsoleOutputCP(CP_UTF8);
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

// The next test in this sandbox must not meet a server or a host that this one started.
void EndChildProcessesOnExit()
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    HANDLE job = CreateJobObjectW(nullptr, nullptr); // closed by the end of the process
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    AssignProcessToJobObject(job, GetCurrentProcess());
}

// Tests run on a thread like the host's UI thread.
class OleEnvironment : public testing::Environment
{
    void SetUp() override
    {
        ASSERT_HRESULT_SUCCEEDED(OleInitialize(nullptr));
    }

    void TearDown() override
    {
        OleUninitialize();
    }
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    UseRawOutput();
    CrashOnAbort();
    EndChildProcessesOnExit();
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new OleEnvironment);
    return RUN_ALL_TESTS();
}
