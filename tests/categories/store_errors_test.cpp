#include "categories/data_dictionaries.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/scope_exit.h"
#include "sdk/result_codes.h"
#include "tests/categories/category_test.h"

#include <aclapi.h>

#include <fstream>

using namespace testing;
using namespace zx::test;

namespace
{

constexpr char Connect[] = "Store.GetConfiguration";
constexpr char Find[] = "Store.FindObjects";
constexpr UINT Notice = MB_ICONERROR;
constexpr UINT Question = MB_ICONERROR | MB_YESNO;

auto IsBox(const wchar_t* caption, const std::wstring& text, UINT type)
{
    return AllOf(Field(&standin::Prompt::caption, caption), Field(&standin::Prompt::text, HasSubstr(text)),
                 Field(&standin::Prompt::type, type));
}

bool MayEveryoneWrite(const WideString& path)
{
    qz::pkw::osdep::UniqueLocal<void> security;
    ACL* list = nullptr;
    EXPECT_EQ(::GetNamedSecurityInfoW(path.Data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                                      nullptr, security.Put()),
              DWORD{ERROR_SUCCESS});

    void* entry = nullptr;
    for (DWORD index = 0; list && ::GetAce(list, index, &entry); ++index)
    {
        auto& grant = *static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if (grant.Header.AceType == ACCESS_ALLOWED_ACE_TYPE && ::IsWellKnownSid(&grant.SidStart, WinWorldSid) &&
            (grant.Mask & FILE_WRITE_DATA))
            return true;
    }
    return false;
}

class StoreErrors : public CategoryTest
{
protected:
    // Lists the refreshed category while one call fails.
    HRESULT ListFailing(const standin::NodePtr& category, const char* call, HRESULT failure)
    {
        Send(category, HostEvent::Refresh);
        ClearRecords();
        Calls().Fail(call, failure, 1);
        return List(category).result;
    }
};

TEST_F(StoreErrors, EachFailureHasItsOwnReport)
{
    const struct
    {
        HRESULT failure;
        const wchar_t* caption;
        const wchar_t* text;
        UINT type;
    } cases[] = {
        {StoreResult::Corrupt, L"ZVX Database Corruption", L"The database file is corrupt.", Notice},
        {StoreResult::WrongDatabase, L"ZVX Database Mismatch Error", L"the wrong database", Notice},
        {StoreResult::ServiceStopped, L"", L"ZVXStoppedServiceError", Question},
        {StoreResult::ServiceTerminated, L"ZVX Database Error", L"ZVXTerminatedServiceError", Question},
        {StoreResult::ServiceNotStarting, L"ZVX Timeout Error", L"ZVXServiceNotStartingError", Question},
        {StoreResult::ServiceNotInstalled, L"ZVX Installation Error", L"ZVXServiceNotInstalledError", Question},
        {StoreResult::LocatorFailed, L"", L"ZVXSvcLocError", Question},
        {StoreResult::Corrupt + 1, L"ZVX Database Connection Error", L"problem connecting", Question},
        {E_ACCESSDENIED, L"ZVX Database Connection Error", L"problem connecting", Question},
    };
    OpenAllCategories();
    for (const auto& each : cases)
    {
        for (const char* call : {Connect, Find})
        {
            EXPECT_EQ(ListFailing(Category(CategoryId::Scales), call, each.failure), each.failure);
            EXPECT_THAT(Prompts(), ElementsAre(IsBox(each.caption, each.text, each.type))) << call << each.failure;
        }
    }
}

TEST_F(StoreErrors, OneReportServesAllCategoriesUntilAnyIsRefreshed)
{
    OpenAllCategories(R"({"store": {"lastError": "0x8004032C", "objects": [{"category": "ivi", "name": "Meter"}]}})");

    EXPECT_EQ(ListFailing(Category(CategoryId::Scales), Find, E_UNEXPECTED), StoreResult::ServiceTerminated);
    EXPECT_EQ(List(Category(CategoryId::Ivi)).result, E_FAIL);
    EXPECT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"exited abnormally")));
    EXPECT_EQ(Calls().Count(Connect), 1U);

    Send(Category(CategoryId::Root), HostEvent::Refresh);
    EXPECT_THAT(List(Category(CategoryId::Ivi)).names, ElementsAre(L"Meter"));
}

TEST_F(StoreErrors, WithoutTheStoreTheTreeStillStands)
{
    Install(R"({"categories": {"supported": ["scales", "software"]}})");
    Registry().SetString(L"Software\\Qzarnel\\Zorvex", L"SelfRegisteredZxsPath", L"C:\\Nowhere\\");
    StartModule();
    LoadTree();

    EXPECT_THAT(Children(L"My System"), ElementsAre(L"Scales", L"Software"));
    EXPECT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"problem connecting")));
}

TEST_F(StoreErrors, ARemoteStoreReportsOnlyWhatTheUserCanActOn)
{
    const struct
    {
        const char* call;
        HRESULT failure;
        std::size_t reports;
    } cases[] = {
        {Connect, StoreResult::WrongDatabase, 1}, {Connect, StoreResult::DriverTimedOut, 0},
        {Connect, StoreResult::Corrupt, 0},       {Find, StoreResult::WrongDatabase, 1},
        {Find, StoreResult::DriverTimedOut, 1},   {Find, StoreResult::BadDataDictionary, 1},
        {Find, StoreResult::Corrupt, 0},          {Connect, StoreResult::BadDataDictionary, 1},
    };
    OpenAllCategories(R"({"remote": [{"name": "http://127.0.0.2"}]})");
    for (const auto& each : cases)
    {
        EXPECT_EQ(ListFailing(Category(CategoryId::RemoteData, Target), each.call, each.failure), each.failure);
        EXPECT_THAT(Prompts(), SizeIs(each.reports)) << each.call << each.failure;
    }
    EXPECT_THAT(
        PromptTexts(),
        ElementsAre(AllOf(HasSubstr(L"IP address http://127.0.0.2."),
                          HasSubstr(L"\\qz-rt\\system\\zxsSchemaError.log\n   \\qz-rt\\system\\zxsSchema.log"))));
}

TEST_F(StoreErrors, ABadDictionaryNamesItsLogsAlsoWhenTheirFolderCannotBeMade)
{
    OpenAllCategories();
    const std::filesystem::path folder = Host().Installed().DataFolder() / L"ZVX" / L"Data Dictionaries";
    const auto namesLogs = ElementsAre(
        IsBox(L"Data Dictionary Error Detected",
              (folder / L"zxsSchemaError.log").native() + L"\n   " + (folder / L"zxsSchema.log").native(), Notice));

    std::filesystem::create_directories(folder.parent_path());
    ASSERT_TRUE(std::ofstream(folder) << "in the way");
    ListFailing(Category(CategoryId::Scales), Connect, StoreResult::BadDataDictionary);
    EXPECT_THAT(Prompts(), namesLogs);

    std::filesystem::remove(folder);
    ListFailing(Category(CategoryId::Scales), Connect, StoreResult::BadDataDictionary);
    EXPECT_THAT(Prompts(), namesLogs);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DictionaryFolder, IsOpenedToEveryoneOnlyWhenItIsNewOrOnRequest)
{
    const TempFolder folder;
    const WideString log = folder.Write(L"old\\deep\\a.log", "");
    WideString old = folder.Path(L"old");
    WideString fresh = folder.Path(L"new\\deep");

    EXPECT_EQ(EnsureDirectoryWithSecurity(old), S_OK);
    EXPECT_EQ(EnsureDirectoryWithSecurity(fresh), S_OK);
    EXPECT_FALSE(MayEveryoneWrite(old));
    EXPECT_TRUE(MayEveryoneWrite(fresh));

    EXPECT_FALSE(MayEveryoneWrite(log));
    EXPECT_EQ(SetFileSecurityRecursive(old, Recursive::Yes), S_OK);
    EXPECT_TRUE(MayEveryoneWrite(log));
}

TEST_F(StoreErrors, ATimeOutNamesTheDriver)
{
    const std::tuple<std::string, const wchar_t*, const wchar_t*> cases[] = {
        {"QZSERIALDAQ.DLL", L"ZVXDAQTimeoutError", L"Information: Qzarnel Data Acquisition plug-in"},
        {"Other%s", L"ZVXGeneralTimeoutError", L"Information: other%s plug-in"},
        {"", L"ZVXGeneralTimeoutError", L"Information:  plug-in"},
    };
    for (const auto& [plugin, code, text] : cases)
    {
        OpenAllCategories(R"({"store": {"timedOutPlugin": ")" + plugin + R"("}})");
        ListFailing(Category(CategoryId::Scales), Connect, StoreResult::DriverTimedOut);
        EXPECT_THAT(Prompts(), ElementsAre(AllOf(IsBox(L"ZVX Timeout Error", code, Question),
                                                 Field(&standin::Prompt::text, HasSubstr(text)))));
        Exit();
    }
}

TEST_F(StoreErrors, YesOpensTheSupportPageOfTheInfoCode)
{
    const RecordingProgram browser;
    OpenAllCategories();
    Registry().SetString(L"Classes\\https\\shell\\open\\command", nullptr, L"\"" + browser.Path() + L"\" \"%1\"");
    qz::pkw::osdep::UniqueRegKey classes;
    ASSERT_EQ(::RegOpenKeyW(HKEY_LOCAL_MACHINE, L"Classes", classes.Put()), ERROR_SUCCESS);
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, classes.Get());
    const qz::pkw::ScopeExit restore([] { ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr); });

    Answer(L"Yes");
    ListFailing(Category(CategoryId::Scales), Connect, E_FAIL);
    PumpUntil([&] { return !browser.Record().empty(); });
    EXPECT_EQ(browser.Record(), "started https://support.qzarnel.example/support/bycode/ZVXGeneralError");
}

TEST_F(StoreErrors, TheRemoteSystemsFolderReportsABrokenLocalStoreOnce)
{
    Open(R"({"remote": [{"name": "http://127.0.0.2"}]})");
    const standin::Objects plugins = Category(CategoryId::RemoteSystems)->Plugins();
    ASSERT_THAT(plugins, SizeIs(1));
    const auto secondary = Query<IzxItemUI3>(plugins.front());

    CqzComPtr<IEnumQZIM> children;
    EXPECT_EQ(secondary->EnumChildren(children.Put()), S_FALSE);
    EXPECT_FALSE(children);

    Calls().Fail(Connect, StoreResult::Corrupt);
    EXPECT_EQ(secondary->EnumChildren(children.Put()), StoreResult::Corrupt);
    EXPECT_EQ(secondary->EnumChildren(children.Put()), E_FAIL);
    EXPECT_THAT(Prompts(), SizeIs(1));
}

} // namespace
