#include "resources/resource_ids.h"
#include "winui/module_handles.h"
#include "winui/resource_strings.h"

#include <gmock/gmock.h>

TEST(ResourceStrings, FillsInInsertsOfAnyLengthWithoutReadingThemAsFormats)
{
    const std::wstring name = L"%s%n" + std::wstring(100'000, L'x');
    EXPECT_TRUE(FormatResourceString(IDS_DELETE_FAILED, {name}).View() == L"Failed to delete the item " + name + L".");
    EXPECT_STREQ(FormatResourceString(IDS_DELETE_FAILED, {}).Data(), L"Failed to delete the item .");
}

TEST(ResourceStrings, FillsInNumberedInserts)
{
    EXPECT_STREQ(LoadAndFormatMessage(GetResourceModule(), IDS_HELP_URL_LOCAL, {L"C:\\100%2\\", L"a.html"}).Data(),
                 L"mk:@MSITStore:C:\\100%2\\Help\\zxHelp.chm::/category/a.html");
    EXPECT_STREQ(LoadAndFormatMessage(GetResourceModule(), IDS_HELP_URL_LOCAL, {}).Data(),
                 L"mk:@MSITStore:Help\\zxHelp.chm::/category/");
}

TEST(ResourceStrings, ComeFromTheSatelliteWhileOneIsSet)
{
    const HMODULE withoutOurResources = ::GetModuleHandleW(L"ntdll.dll");
    SetResourceModule(withoutOurResources);
    EXPECT_TRUE(LoadStringResource(IDS_UNKNOWN).IsEmpty());
    EXPECT_EQ(FindResourceModule(IDD_RESET_MODE, RT_DIALOG), GetModuleInstance());

    SetResourceModule(nullptr);
    EXPECT_STREQ(LoadStringResource(IDS_UNKNOWN).Data(), L"Unknown");
}
