/*
 * Checks what other tests can rely on: source paths, visible windows, a process that ends on a
 * fault, and features of two libraries. The fault test builds each faulty function into a window
 * procedure, and creating a window makes the system call it.
 */
#include "tests/support/paths.h"

#include <windows.h>

#include <curl/curl.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zx::test
{
namespace
{

TEST(TestEnvironment, FindsTheSourceTreeAndNamesFilesFromItsRoot)
{
    // The name must be relative for the next line, as an absolute one would replace SourceDir in
    // the joined path.
    EXPECT_STREQ(__FILE__, "tests/toolchain/environment_test.cpp");
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / __FILE__));
}

TEST(TestEnvironment, ShowsWindows)
{
    HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

// A window procedure is a plain function that cannot capture a value, so the fault is a template
// argument.
template <void (*Fault)()>
LRESULT CALLBACK FaultyProcedure(HWND, UINT, WPARAM, LPARAM)
{
    Fault();
    return 0;
}

// The procedure runs below the system's own handler, as it does for any message that the system sends.
template <void (*Fault)()>
void FaultInAWindowProcedure()
{
    const WNDCLASSW description{.lpfnWndProc = FaultyProcedure<Fault>, .lpszClassName = L"Faulty"};
    RegisterClassW(&description);
    // Creating the window already sends messages, so the fault happens before this call returns.
    CreateWindowW(L"Faulty", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
}

const char ReadOnly[] = "constant";

void Trap()
{
    __builtin_trap();
}

// volatile keeps the write from being optimized away.
void WriteToAConstant()
{
    *const_cast<volatile char*>(ReadOnly) = 0;
}

// Here the fault arises inside a system function and not in the test's own code.
void HaveTheSystemWriteToAConstant()
{
    GetSystemTime(reinterpret_cast<SYSTEMTIME*>(const_cast<char*>(ReadOnly)));
}

TEST(TestEnvironment, EndsATestThatFaultsInAWindowProcedure)
{
    const testing::ExitedWithCode trapped(EXCEPTION_ILLEGAL_INSTRUCTION);
    const testing::ExitedWithCode faulted(EXCEPTION_ACCESS_VIOLATION);
    // Each EXPECT_EXIT runs its statement in a process of its own, so the class is registered anew
    // each time.
    EXPECT_EXIT(FaultInAWindowProcedure<Trap>(), trapped, "");
    EXPECT_EXIT(FaultInAWindowProcedure<WriteToAConstant>(), faulted, "");
    EXPECT_EXIT(FaultInAWindowProcedure<HaveTheSystemWriteToAConstant>(), faulted, "");
    // The probe causes a fault and handles it itself, and such a fault must not end the process.
    EXPECT_TRUE(IsBadWritePtr(const_cast<char*>(ReadOnly), 1)) << "a probe is no crash";
}

TEST(Dependencies, ExpatLimitsEntityExpansionAndCurlHasTls)
{
    bool limited = false;
    // The list names what was built into the library, and XML_FEATURE_END closes it.
    for (const XML_Feature* feature = XML_GetFeatureList(); feature->feature != XML_FEATURE_END; ++feature)
        limited |= feature->feature == XML_FEATURE_BILLION_LAUGHS_ATTACK_PROTECTION_MAXIMUM_AMPLIFICATION_DEFAULT;
    EXPECT_TRUE(limited);
    EXPECT_TRUE(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_SSL);
}

} // namespace
} // namespace zx::test
