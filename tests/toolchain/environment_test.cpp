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
    EXPECT_STREQ(__FILE__, "tests/toolchain/environment_test.cpp");
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / __FILE__));
}

TEST(TestEnvironment, ShowsWindows)
{
    HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

TEST(Dependencies, ExpatLimitsEntityExpansionAndCurlHasTls)
{
    bool limited = false;
    for (const XML_Feature* feature = XML_GetFeatureList(); feature->feature != XML_FEATURE_END; ++feature)
        limited |= feature->feature == XML_FEATURE_BILLION_LAUGHS_ATTACK_PROTECTION_MAXIMUM_AMPLIFICATION_DEFAULT;
    EXPECT_TRUE(limited);
    EXPECT_TRUE(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_SSL);
}

} // namespace
} // namespace zx::test
