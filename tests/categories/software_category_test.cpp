#include "framework/process/ui_language.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

constexpr char Experts[] = "Store.RunResourceExpertsForObjects";
constexpr wchar_t Header[] = L"Name\tVersion\tDescription\tPath\n";

class SoftwareCategory : public CategoryTest
{
protected:
    standin::NodePtr Software() { return Category(CategoryId::Software); }

    void InstallUninstaller(const WideString& folder, const wchar_t* program)
    {
        constexpr wchar_t Key[] = L"Software\\Qzarnel\\Common\\Installer\\JLW\\Palvenor";
        Registry().SetString(Key, L"Path", folder);
        if (program)
            Registry().SetString(Key, L"EXEName", program);
    }
};

TEST_F(SoftwareCategory, TheReportKeepsEveryCellUnderItsHeader)
{
    OpenAllCategories(R"({"store": {"objects": [
        {"category": "software", "name": "Whole", "version": "2.1", "description": "All there", "path": "C:\\Whole"},
        {"category": "software", "name": "Unversioned", "description": "Some", "path": "C:\\Some"},
        {"category": "software", "name": "Late", "version": "3", "undiscovered": true},
        {"category": "scales", "name": "No software"}]}})");

    EXPECT_THAT(ReportOf(Software()), EndsWith(std::wstring(Header) + L"Whole\t2.1\tAll there\tC:\\Whole\n"
                                                                      L"Unversioned\t\tSome\tC:\\Some\n"
                                                                      L"Late\t3\t\t\n"));
}

TEST_F(SoftwareCategory, TheReportDescribesInTheUsersLanguageOrElseInEnglish)
{
    const auto package = [](const std::string& locales, const std::string& texts) {
        return R"({"category": "software", "name": "P", "description": "plain", "attributes": {
                   "0xE2C0401A": {"u32s": [)" +
               locales + R"(]}, "0xE2C08019": {"texts": [)" + texts + "]}}}";
    };
    const std::string own = std::to_string(GetUiLanguage());
    OpenAllCategories(R"({"store": {"objects": [)" + package("1055, " + own + ", 1033", R"("a", "own", "c")") + ',' +
                      package("1055, 1033", R"("a", "English")") + ',' + package("1055", R"("a")") + ',' +
                      package("1055, 1033", R"("too few")") + "]}}");

    EXPECT_THAT(ReportOf(Software()), EndsWith(L"P\t\town\t\nP\t\tEnglish\t\nP\t\tplain\t\nP\t\tplain\t\n"));
}

TEST_F(SoftwareCategory, TheReportRunsTheExpertsUntilTheChildrenHaveBeenListed)
{
    OpenAllCategories();
    ReportOf(Software());
    ReportOf(Software());
    EXPECT_EQ(Calls().Count(Experts), 2U);

    List(Software());
    ReportOf(Software());
    EXPECT_EQ(Calls().Count(Experts), 3U);
}

TEST_F(SoftwareCategory, TheReportEndsWithTheFirstFailure)
{
    OpenAllCategories(R"({"store": {"objects": [{"category": "software", "name": "P"}]}})");
    for (const char* call : {"Host.GetConfiguration", "Store.CreateObjectQuery", "Store.EnumObjects", "Store.GetObject",
                             "StoreObject.GetStringAttribute", "Report.AddTable", "Report.AddRow", "Report.AddCell"})
    {
        Calls().Fail(call, E_UNEXPECTED, 1);
        EXPECT_EQ(standin::ReadReport(Software().Get()).result, E_UNEXPECTED) << call;
    }
}

TEST_F(SoftwareCategory, OffersItsCommandsAndHandsUpdatesToTheHost)
{
    OpenAllCategories();
    EXPECT_THAT(MenuOf(Software()), ElementsAre(L"Create New...", L"Change/Remove Software", L"Get Software Updates"));
    EXPECT_THAT(ToolbarOf(Software()), ElementsAre(L"Create New...", L"Change/Remove Software"));

    Do(Software(), L"Get Software Updates");
    EXPECT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"software updates")));

    Calls().Fail("Host.FindItemUI");
    Do(Software(), L"Get Software Updates");
    EXPECT_THAT(Prompts(), SizeIs(1));
}

TEST_F(SoftwareCategory, TheHostIsModalUntilTheUninstallerHasEnded)
{
    const RecordingProgram uninstaller;
    OpenAllCategories();
    InstallUninstaller(uninstaller.Folder() + L"\\", RecordingProgram::Name);

    std::string recordAtEnd;
    Calls().OnCall({"Host.SetModalState", L"0"}, [&] { recordAtEnd = uninstaller.Record(); });
    Do(Software(), L"Change/Remove Software");
    EXPECT_THAT(Calls().Arguments("Host.SetModalState"), ElementsAre(L"1", L"0"));
    EXPECT_THAT(recordAtEnd, StartsWith("started"));
}

TEST_F(SoftwareCategory, WithoutAnUninstallerNothingHappens)
{
    OpenAllCategories();
    Do(Software(), L"Change/Remove Software");
    for (const wchar_t* program : {static_cast<const wchar_t*>(nullptr), L"missing.exe"})
    {
        InstallUninstaller(L"C:\\Nowhere", program);
        Do(Software(), L"Change/Remove Software");
    }
    EXPECT_EQ(Calls().Count("Host.SetModalState"), 0U);
    EXPECT_THAT(Prompts(), IsEmpty());
}

} // namespace
