#include "categories/quillet_category.h"
#include "framework/identity/qzim.h"
#include "qz/pkw/guid.h"
#include "sdk/command_ids.h"
#include "sdk/shared_resources.h"
#include "tests/categories/category_test.h"

#include <fstream>
#include <regex>

using namespace testing;
using namespace zx::test;

namespace
{

class CategoryItems : public CategoryTest
{
protected:
    static HICON IconOf(const standin::NodePtr& category, IconKind kind)
    {
        HICON icon = nullptr;
        category->ItemUI()->GetIcon(kind, &icon);
        return icon;
    }

    // The page behind "[mk:@MSITStore:]X.chm::/page", from the unpacked help.
    static std::string ReadHelp(const std::wstring& address)
    {
        const std::filesystem::path path = std::regex_replace(address, std::wregex(L"^mk:@MSITStore:|\\.chm::"), L"");
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    static std::string ReadHelloPage(const standin::NodePtr& category)
    {
        UINT32 id = 0;
        Query<IzxHelloViewItem>(category)->GetPageResourceId(&id);
        const HMODULE module = ::GetModuleHandleW(standin::ModuleFileName);
        const HRSRC page = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_HTML);
        return page
                   ? std::string(static_cast<const char*>(::LoadResource(module, page)), ::SizeofResource(module, page))
                   : "no resource";
    }
};

TEST_F(CategoryItems, EachHasItsNameIconsHelpAndClassOfNewObjects)
{
    const struct
    {
        GUID id;
        const wchar_t* system;
        const wchar_t* name;
        const wchar_t* page;
        const wchar_t* newClass;
    } cases[] = {
        {CategoryId::Data, nullptr, L"Sorvanet", L"zxHelp.chm::/category/DataHello.html", L"{2914C7E3"},
        {CategoryId::Devices, nullptr, L"Devices and Interfaces", L"/DevicesHello.html", L"{76EBE674"},
        {CategoryId::Historical, nullptr, L"Historical Data", L"/HistoricalHello.html", L"{DB0B6DC6"},
        {CategoryId::Ivi, nullptr, L"IVI Instruments", L"/IviHello.html", L"{B5DBFF19"},
        {CategoryId::Scales, nullptr, L"Scales", L"/ScalesHello.html", L"{2CFE91F2"},
        {CategoryId::Software, nullptr, L"Software", L"/SoftwareHello.html", L"{D40EF5EB"},
        {CategoryId::Quillet, nullptr, L"Quillet Tasks", L"/QuilletTask.html", L"{0BECF518"},
        {CategoryId::RemoteData, Target, L"Sorvanet", L"ZVXRmEng.chm::/category/RemoteDataHello.html", L"{43DC757E"},
        {CategoryId::RemoteDevices, Target, L"Devices and Interfaces", L"/RemoteDevicesAndInterfaces.html",
         L"{173E5372"},
        {CategoryId::RemoteScales, Target, L"Scales", L"/RemoteScalesHello.html", L"{28B0C7C8"},
    };
    OpenAllCategories(R"({"remote": [{"name": "http://127.0.0.2"}]})");

    for (const auto& each : cases)
    {
        SCOPED_TRACE(PrintToString(each.page));
        const standin::NodePtr category = Category(each.id, each.system);
        EXPECT_EQ(category->Name(), each.name);
        EXPECT_EQ(category->Flags(), ItemState::Visible | ItemState::HasChildren);
        EXPECT_TRUE(IconOf(category, IconKind::Normal));
        EXPECT_THAT(IconOf(category, IconKind::Selected), AllOf(NotNull(), Ne(IconOf(category, IconKind::Normal))));

        EXPECT_THAT(PageUrl(category), AllOf(StartsWith(L"mk:@MSITStore:"), EndsWith(each.page)));
        EXPECT_EQ(ReadHelp(PageUrl(category)), ReadHelloPage(category));
        Host().Selected().Replace(category);
        EXPECT_THAT(ViewCaptions(), ElementsAre(L"Help"));

        ClearRecords();
        Do(category, L"Create New...");
        EXPECT_THAT(Calls().Arguments("Host.CreateNewObject"),
                    ElementsAre(AllOf(HasSubstr(QZIMToString(category->Id()).Data()), HasSubstr(each.newClass))));
    }
}

TEST_F(CategoryItems, TheRootHasAHelpTopicButNoViewAndOnlyWithARegisteredHost)
{
    BstrHolder topic;
    UINT32 context = 0;
    Start();
    EXPECT_EQ(Select(L"My System")->ItemUI()->GetHelpInfo(HelpType::Overview, topic.Put(), &context), S_OK);
    EXPECT_THAT(ReadHelp(topic.Get()), HasSubstr("<h1>My System</h1>"));
    EXPECT_THAT(ViewCaptions(), IsEmpty());
    Exit();

    Install();
    Registry().DeleteValue(L"Software\\Qzarnel\\Zorvex", L"SelfRegisteredPath");
    StartModule();
    EXPECT_EQ(Category(CategoryId::Root)->ItemUI()->GetHelpInfo(HelpType::Overview, topic.Put(), &context), S_FALSE);
}

TEST_F(CategoryItems, GetsATableBeforeItsHelpWhenTheHostSuppliesAModel)
{
    OpenAllCategories();
    const standin::NodePtr model = Category(CategoryId::NetworkDevices);
    Host().Items().AddServiceSource([folder = model.Get()](standin::ItemNode&) { return Query<IUnknown>(folder); });

    Host().Selected().Replace(Category(CategoryId::Scales));
    EXPECT_THAT(ViewCaptions(), ElementsAre(Not(IsEmpty()), L"Help"));
    EXPECT_EQ(Host().Selected().Views().front().kind, ViewGuid::Table);
}

TEST_F(CategoryItems, AnswersTheHostWithoutTouchingTheStore)
{
    OpenAllCategories();
    const auto item = Query<IzxItemUI5>(Category(CategoryId::Scales));

    EXPECT_EQ(item->SetName(BstrHolder(L"Mine").Get()), S_OK);
    EXPECT_EQ(Category(CategoryId::Scales)->Name(), L"Mine");

    CqzComPtr<IUnknown> object;
    EXPECT_EQ(item->GetSystemObject(object.Put()), E_ACCESSDENIED);
    EXPECT_EQ(item->ExecuteCommand(CommandGuid::CreateNew, 1), S_FALSE);

    IUnknown** array = nullptr;
    UINT32 count = 1;
    EXPECT_EQ(item->GetItemViews(ViewFlags::Tabbed | 1, &array, &count), S_OK);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(item->GetDisplayChildrenAsObjects(nullptr, &count), E_POINTER);
    EXPECT_EQ(item->GetDisplayChildrenAsObjects(&array, nullptr), E_POINTER);
    EXPECT_THAT(Calls().Names("Store."), IsEmpty());
}

TEST_F(CategoryItems, TasksAreClosedOnlyToAnEditorThatIsKnownToBeTooOld)
{
    // The module's own file is of version 1.0.0.0; the system's libraries are much later, and the store has none.
    const std::pair<std::filesystem::path, bool> cases[] = {
        {standin::ProgramFolder() / standin::ModuleFileName, false},
        {L"kernel32.dll", true},
        {standin::ProgramFolder() / L"zxs.dll", true},
    };
    for (const auto& [editor, usable] : cases)
    {
        SCOPED_TRACE(editor.string());
        OpenAllCategories();
        Registry().SetString(
            L"Software\\Qzarnel\\Zorvex\\2.0\\Storage\\UI Providers\\f9c0b522-96c9-4769-8709-3aaff2e17368",
            L"File Path", editor.c_str());
        {
            const standin::NodePtr tasks = Category(CategoryId::Quillet);
            EXPECT_THAT(PageUrl(tasks), EndsWith(usable ? L"/QuilletTask.html" : L"/BadQuilletTask.html"));
            EXPECT_EQ(ReadHelp(PageUrl(tasks)), ReadHelloPage(tasks));
            EXPECT_EQ(MenuOf(tasks).size(), usable ? 1U : 0U);
            EXPECT_EQ(IconOf(tasks, IconKind::Selected) != IconOf(tasks, IconKind::Normal), usable);
        }
        Exit();
    }
}

TEST(FileVersion, FoldsIntoHundredths)
{
    const std::pair<const wchar_t*, std::int64_t> cases[] = {
        {L"1.0", 100},   {L"1.0.0.1234", 100}, {L"1.0.10", 100}, {L"1.0.1", 101},
        {L"1.01", 101},  {L"1.1", 110},        {L"1.00.2", 102}, {L"2.0", 200},
        {L"1.234", 100}, {L".1..1", 110},      {L"", 0},         {L"1073741825", 107374182500},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(FoldFileVersion(text), folded) << PrintToString(text);
}

} // namespace
