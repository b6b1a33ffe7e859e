#include "qz/pkw/osdep/delay_load.h"

#include <delayimp.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <array>
#include <string>

extern "C" int DelayedPostLoadCalls();
extern "C" int DelayedSum(int left, int right);
extern "C" int DelayedMissing();
extern "C" int AbsentFunction();

namespace
{

using namespace qz::pkw::osdep;

struct Failure
{
    DWORD code = 0;
    DWORD lastError = 0;
    std::string import;

    bool operator==(const Failure&) const = default;
};

Failure raised;

// Notes the exception and lets the call go on with a substitute.
LONG WINAPI Substitute(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (record.ExceptionCode != DelayLoadLibraryMissing && record.ExceptionCode != DelayLoadFunctionMissing)
        return EXCEPTION_CONTINUE_SEARCH;

    auto& info = *reinterpret_cast<DelayLoadInfo*>(record.ExceptionInformation[0]);
    raised = {record.ExceptionCode, info.dwLastError, std::string(info.szDll) + "!" + info.dlp.szProcName};
    info.pfnCur = reinterpret_cast<FARPROC>(+[] { return 0; });
    return EXCEPTION_CONTINUE_EXECUTION;
}

Failure FailureOf(int (*function)())
{
    const UniqueResource<void*, ::RemoveVectoredExceptionHandler> handler(
        ::AddVectoredExceptionHandler(TRUE, Substitute));
    function();
    return std::exchange(raised, {});
}

TEST(DelayLoad, LoadsOnceWithOnePostLoadCallAndResolvesByNameAndOrdinal)
{
    EXPECT_EQ(FailureOf(DelayedMissing), (Failure{0xC06D007F, ERROR_PROC_NOT_FOUND, "delayed.dll!DelayedMissing"}));
    EXPECT_EQ(DelayedSum(2, 3), 5);
    EXPECT_EQ(DelayedSum(4, 5), 9);
    EXPECT_EQ(DelayedPostLoadCalls(), 1);
}

TEST(DelayLoad, RaisesForAMissingLibraryAtEveryCall)
{
    const Failure expected{0xC06D007E, ERROR_MOD_NOT_FOUND, "absent.dll!AbsentFunction"};
    EXPECT_EQ(FailureOf(AbsentFunction), expected);
    EXPECT_EQ(FailureOf(AbsentFunction), expected);
}

TEST(DelayLoad, ResolvesALibraryWithoutAPostLoadExport)
{
    std::array<char, MAX_PATH> folder{};
    EXPECT_EQ(::SHGetFolderPathA(nullptr, CSIDL_WINDOWS, nullptr, SHGFP_TYPE_CURRENT, folder.data()), S_OK);
    EXPECT_STRCASEEQ(folder.data(), "C:\\windows");
}

TEST(DelayLoad, ProbeTellsWhatIsMissingWithoutRaising)
{
    EXPECT_TRUE(ProbeDelayImport("delayed.dll", "DelayedPostLoadCalls"));
    EXPECT_FALSE(ProbeDelayImport("delayed.dll", "DelayedMissing"));
    EXPECT_FALSE(ProbeDelayImport("absent.dll", "AbsentFunction"));
}

} // namespace
