#include "categories/web_server_url.h"
#include "qz/pkw/service_locator.h"
#include "sdk/command_ids.h"
#include "sdk/remote_system.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

class RootCategory : public CategoryTest
{
protected:
    void InstallWebServer() { Registry().SetDword(L"Software\\Qzarnel\\WebServer", L"Port", 8080); }

    void InstallBrowser()
    {
        Registry().SetString(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", nullptr,
                             m_browser.Path());
    }

    HRESULT Browse() { return Category(CategoryId::Root)->ItemUI()->ExecuteCommand(CommandGuid::WebConfiguration, 0); }

    RecordingProgram m_browser;
};

TEST_F(RootCategory, OffersTheWebServerOnlyWhileTheLocatorKnowsIt)
{
    Start();
    const standin::NodePtr root = Item(L"My System");
    EXPECT_THAT(MenuOf(root), ElementsAre(L"Create Report...", L"Import...", L"Export..."));
    EXPECT_THAT(ToolbarOf(root), IsEmpty());

    Host().Installed().LocalLocator().Register(SvcLocWebServerHttpPath, 8080);
    EXPECT_THAT(MenuOf(root), ElementsAre(L"Web Configuration", L"Create Report...", L"Import...", L"Export..."));

    const standin::Menu menu = standin::ReadMenu(root.Get(), standin::MenuKind::Popup);
    ASSERT_THAT(menu, SizeIs(6));
    EXPECT_EQ(menu[1].style, MenuItemStyle::Separator);
    EXPECT_EQ(menu[3].style, MenuItemStyle::Separator);
}

TEST_F(RootCategory, HandsItsTasksToTheHost)
{
    Start();
    for (const wchar_t* label : {L"Create Report...", L"Import...", L"Export..."})
        Do(Item(L"My System"), label);

    EXPECT_THAT(Calls().Arguments("Host.RunSystemConfigurationTask"),
                ElementsAre(L"1 127.0.0.1", L"2 127.0.0.1", L"3 127.0.0.1"));
}

TEST_F(RootCategory, OpensTheWebServerInTheBrowserAndIsSilentWithoutEither)
{
    Start();
    EXPECT_EQ(Browse(), S_OK);
    InstallWebServer();
    EXPECT_EQ(Browse(), S_OK);
    EXPECT_THAT(Prompts(), IsEmpty());

    InstallBrowser();
    Browse();
    PumpUntil([&] { return !m_browser.Record().empty(); });
    EXPECT_EQ(m_browser.Record(), "started http://localhost:8080");
}

TEST_F(RootCategory, BuildsTheAddressOfAPageFromAnyFormOfTheSystemsAddress)
{
    Install();
    EXPECT_FALSE(BuildSystemWebServerUrl("target", ""));

    InstallWebServer();
    for (const char* address : {"target", "target:1", "target/a:b", "https://target:443/a", "//target/a"})
        EXPECT_EQ(BuildSystemWebServerUrl(address, "x/y").value().View(), "http://target:8080/x/y") << address;
}

TEST_F(RootCategory, ServesAsTheLocalSystemsHelper)
{
    Start();
    const auto helper = Query<IzxRemoteDeviceHelper>(Item(L"My System"));
    EXPECT_EQ(helper->LoginToSystem(L"localhost", nullptr), E_NOTIMPL);

    BstrHolder permissions;
    EXPECT_EQ(helper->GetSupportedFunctions(permissions.Put()), S_OK);
    EXPECT_EQ(permissions.View(), L"GetSystemConfiguration\nSetSystemConfiguration\n");
}

// In a fixture, and so a process, of its own: a library that has been delay-loaded stays.
using RootWithoutRemoteLibrary = RootCategory;

TEST_F(RootWithoutRemoteLibrary, HasNoWebServerToOpen)
{
    if (::GetModuleHandleW(L"zxRmCfg.dll"))
        GTEST_SKIP() << "an earlier test of this process has loaded the library";

    // Another library takes the name, so that the function cannot be found.
    const TempFolder folder;
    const WideString impostor = folder.Path(L"zxRmCfg.dll");
    std::filesystem::copy_file(standin::ProgramFolder() / L"zxsutils.dll", impostor.View());
    const qz::pkw::osdep::UniqueModule loaded(::LoadLibraryW(impostor.Data()));
    ASSERT_TRUE(loaded);

    Start();
    InstallWebServer();
    InstallBrowser();
    EXPECT_FALSE(BuildSystemWebServerUrl("localhost", ""));
    EXPECT_EQ(Browse(), S_OK);
}

} // namespace
