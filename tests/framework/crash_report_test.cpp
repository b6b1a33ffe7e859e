/*
 * Provokes real crashes inside guarded calls and checks what is left behind: the returned code,
 * the minidumps, the summary log and the handlers installed in the process. Each test writes a
 * settings file to a temporary folder, installs the handlers from it and then runs failing code
 * through GuardedCall or calls WriteCrashSummary directly. Because the handlers are global to the
 * process, the fixture clears or restores them around each test.
 */
#include "framework/diagnostics/crash_handlers.h"
#include "framework/diagnostics/crash_summary.h"
#include "framework/diagnostics/guarded_call.h"
#include "sdk/error_reporting.h"
#include "standins/machine/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace
{

class CrashReport : public testing::Test
{
protected:
    // Dumps and the summary go to the subfolder "Other", apart from the settings file, and Dumps()
    // looks there.
    HRESULT Install(std::string_view ini = "")
    {
        const NarrowString path(m_folder.Write(L"zxdiag.ini", ini));
        return InstallCrashHandlers(path.Data(), "zxcat", m_folder.Path(L"Other").Data());
    }

    std::vector<std::string> Dumps() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path(L"Other").Data()))
        {
            if (entry.path().extension() == ".dmp")
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The handlers belong to the process and not to the fixture, so without this a later test
    // would run with the ones installed here.
    void TearDown() override
    {
        ::SetUnhandledExceptionFilter(m_filter);
        _set_invalid_parameter_handler(nullptr);
        _set_purecall_handler(nullptr);
    }

    TempFolder m_folder;
    // Setting a filter returns the previous one, so this initializer saves the filter and also
    // clears it before the test body starts.
    LPTOP_LEVEL_EXCEPTION_FILTER m_filter = ::SetUnhandledExceptionFilter(nullptr);
};

// A constant with static storage ends up in read-only memory, so the write raises an access
// violation. The volatile access keeps the compiler from dropping the write, and the return is not
// reached.
HRESULT Crash()
{
    static const int ReadOnly = 1;
    *const_cast<volatile int*>(&ReadOnly) = 0;
    return S_OK;
}

} // namespace

TEST_F(CrashReport, TakesEachSettingFromTheComponentThenFromAllComponents)
{
    const NarrowString path(m_folder.Write(L"a.ini", "[zxcat]\nNumLogsThreshold=5\n"
                                                     "[AllComponents]\nNumLogsThreshold=6\nExceptionBehavior=7\n"));
    // The threshold is 5 because the component's own section wins over the 6 for all components.
    // The behavior is 7 because only the common section names it.
    EXPECT_THAT(ReadCrashSettings(path.Data(), "zxcat"), testing::FieldsAre(7U, 5U));
    // With no file to read, both settings take their built-in defaults.
    EXPECT_THAT(ReadCrashSettings("C:\\absent.ini", "zxcat"), testing::FieldsAre(848U, 30U));
}

TEST_F(CrashReport, InstallsOnlyTheActiveHandlers)
{
    EXPECT_EQ(InstallCrashHandlers(nullptr, "zxcat", L"C:\\"), E_POINTER);
    EXPECT_EQ(InstallCrashHandlers("absent.ini", "zxcat", L""), E_INVALIDARG);
    // Confirms that neither rejected call above got as far as installing a filter.
    EXPECT_EQ(::SetUnhandledExceptionFilter(nullptr), nullptr);

    ASSERT_EQ(Install("[zxcat]\nExceptionBehavior=" + std::to_string(CrashHandlerOption::InvalidParameter)), S_OK);
    // There is no plain getter for the filter, so it is read by replacing it; the same goes for
    // the purecall handler in the next check.
    EXPECT_EQ(::SetUnhandledExceptionFilter(nullptr), qzer_getUnhandledExceptionHandler());
    EXPECT_EQ(_set_purecall_handler(nullptr), qzer_getPurecallHandler());
    EXPECT_NE(_get_invalid_parameter_handler(), qzer_getInvalidParameterHandler());
}

TEST_F(CrashReport, TurnsACrashInAGuardedCallIntoADumpAndASummary)
{
    ASSERT_EQ(Install(), S_OK);
    const std::string longName(70, 'p');
    // The summary shows this plug-in as "abc", cut at the space, while the name of 70 characters
    // in the next call must appear whole. The argument "x" does not appear at all.
    EXPECT_EQ(GuardedCall("Open", {{"plugin", "abc def"}}, {}, Crash), E_UNEXPECTED);
    EXPECT_EQ(GuardedCall("Close", {{"x", 1}, {"plugin", longName}}, {}, Crash), E_UNEXPECTED);

    // A directory is listed in no fixed order, so dumps[0] may belong to either crash; the checks
    // below hold for both.
    const std::vector<std::string> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2U);
    EXPECT_THAT(m_folder.Read(L"Other\\" + WideString(dumps[0].c_str())), StartsWith("MDMP"));

    const std::string summary = m_folder.Read(L"Other\\summary.log");
    EXPECT_THAT(summary, AllOf(StartsWith("Process: test_framework.exe \r\nOS: Windows"),
                               HasSubstr(" Caught exception! \r\nMinidump filename: " + dumps[0] + " \r\n"),
                               HasSubstr("Exception context: Function=Open Plugin=abc \r\n"),
                               HasSubstr("Function=Close Plugin=" + longName + " \r\n")));
    // Skips the first character, which breaks up the header at the start, so a match could only be
    // a second header. It must be written once for the file and not once for each crash.
    EXPECT_THAT(summary.substr(1), Not(HasSubstr("Process: ")));
}

TEST_F(CrashReport, StopsACrashAtTheInnermostGuardAndLeavesTheHandlerListAsItWas)
{
    ASSERT_EQ(Install("[zxcat]\nExceptionBehavior=64"), S_OK);
    // The head of this thread's list of structured exception handlers. If a guard failed to unlink
    // itself, the head would differ afterwards.
    const auto handlers = [] { return reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->ExceptionList; };
    const auto* before = handlers();

    // The inner guard turns the crash into E_UNEXPECTED, which this function reports as S_FALSE.
    // Had the crash travelled on to the outer guard, the result would be E_UNEXPECTED instead.
    const auto outer = [] { return GuardedCall("Inner", {}, {}, Crash) == E_UNEXPECTED ? S_FALSE : S_OK; };
    EXPECT_EQ(GuardedCall("Outer", {}, {}, outer), S_FALSE);
    EXPECT_EQ(GuardedCall("Raise", {}, {}, [] { ::RaiseException(0xE0000001, 0, 0, nullptr); }), E_UNEXPECTED);
    EXPECT_EQ(GuardedCall("Throw", {}, {}, []() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(handlers(), before);
    EXPECT_FALSE(m_folder.Exists(L"Other\\summary.log")) << "there was no dump to describe";
}

TEST_F(CrashReport, IsTracedOnlyWhenErrorsAre)
{
    ASSERT_EQ(Install("[zxcat]\nExceptionBehavior=0"), S_OK);
    // Static so that the lambda below can use it without a capture, and cleared because it
    // outlives one run of the test.
    static std::string traced;
    traced.clear();
    const auto write = [](char marker, const char* text, bool) { traced += marker + std::string(text); };
    const zxTracerX call(TraceEntryMarker, "Open", {});

    // At this trace level nothing is written, and the search for a handler goes on. With errors
    // traced, the same call writes the time and the context taken from the call record.
    EXPECT_EQ(WriteCrashSummary(nullptr, &call, TraceFunctions, write), EXCEPTION_CONTINUE_SEARCH);
    EXPECT_EQ(traced, "");
    WriteCrashSummary(nullptr, &call, TraceErrors, write);
    EXPECT_THAT(traced, testing::MatchesRegex(R"( \d+-\d\d-\d\d \d\d:\d\d:\d\d.\d\d\d Caught exception! \n)"
                                              R"(Exception context: Function=Open \n)"));
}
