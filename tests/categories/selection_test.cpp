#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/guid.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

class ShownCategories : public CategoryTest
{
protected:
    std::vector<GUID> ListedByRoot()
    {
        CqzComPtr<IEnumQZIM> children;
        EXPECT_EQ(Query<IzxItemUI3>(Category(CategoryId::Root))->EnumChildren(children.Put()), S_OK);
        std::vector<GUID> listed;
        for (const CQZIM& child : ReadQZIMs(children.Get()))
            listed.push_back(child.instance);
        return listed;
    }

    void Register(const wchar_t* list, const WideString& name, const wchar_t* product = L"\\Product")
    {
        Registry().SetDword(WideString(L"SOFTWARE\\Qzarnel\\Zorvex\\2.0\\") + list + L"\\" + name + product, L"A", 1);
    }

    static WideString Text(const GUID& guid) { return qz::pkw::GuidToString(guid); }
};

TEST_F(ShownCategories, TheSwitchShowsEverythingInTreeOrderWhateverIsWithdrawn)
{
    OpenAllCategories(R"({"categories": {"withdrawn": ["scales"]}, "remote": [{"name": "http://127.0.0.2"}]})");

    EXPECT_THAT(ListedByRoot(),
                ElementsAre(CategoryId::Data, CategoryId::Devices, CategoryId::Historical, CategoryId::Ivi,
                            CategoryId::Scales, CategoryId::Software, CategoryId::Quillet));
    EXPECT_THAT(MenuOf(Category(CategoryId::Scales)), ElementsAre(L"Create New..."));
    EXPECT_THAT(ToolbarOf(Category(CategoryId::RemoteData, Target)), ElementsAre(L"Create New..."));
    EXPECT_THAT(MenuOf(Category(CategoryId::Root)), Not(Contains(L"Create New...")));
}

TEST_F(ShownCategories, WithNothingInstalledTheRootIsEmptyAndOthersAreRefused)
{
    Install(R"({"categories": {"supported": []}})");
    Registry().SetDword(L"Software\\Qzarnel\\Zorvex", L"ShowAllCategories", 2);
    Calls().Fail("Host.EnumClassObjects");
    Calls().Fail("Store.GetConfiguration");
    StartModule();

    EXPECT_THAT(ListedByRoot(), IsEmpty());
    EXPECT_FALSE(Category(CategoryId::Scales));
    EXPECT_TRUE(Category(CategoryId::Devices));
    EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(ShownCategories, JoinsTheRegistryAndTheSourcesOnceLessWhatIsWithdrawn)
{
    Install(R"({"categories": {"supported": ["tasks", "data"], "createNew": ["tasks"], "withdrawn": ["software"]}})");
    Register(L"SupportedCategories", Text(CategoryId::Scales));
    Register(L"SupportedCategories", Text(CategoryId::Software));
    Register(L"SupportedCategories", Text(CategoryId::Ivi), L"");
    Register(L"CreateNewCategories", Text(CategoryId::Scales));
    Register(L"CreateNewCategories", L"no GUID");
    StartModule();

    EXPECT_THAT(ListedByRoot(), ElementsAre(CategoryId::Data, CategoryId::Scales, CategoryId::Quillet));
    EXPECT_THAT(MenuOf(Category(CategoryId::Data)), IsEmpty());
    EXPECT_THAT(ToolbarOf(Category(CategoryId::Data)), IsEmpty());
    EXPECT_THAT(MenuOf(Category(CategoryId::Scales)), ElementsAre(L"Create New..."));
    EXPECT_THAT(MenuOf(Category(CategoryId::Quillet)), ElementsAre(L"Create New..."));

    Register(L"SupportedCategories", Text(CategoryId::Historical));
    Refresh(Category(CategoryId::Root));
    EXPECT_FALSE(Category(CategoryId::Historical));
}

TEST_F(ShownCategories, ARemoteCategoryHasItsOwnPlaceInTheCreateNewSet)
{
    Open(R"({"categories": {"supported": ["remote scales", "remote data"], "createNew": ["scales", "remote data"]},
             "remote": [{"name": "http://127.0.0.2"}]})");

    EXPECT_THAT(MenuOf(Category(CategoryId::RemoteScales, Target)), IsEmpty());
    EXPECT_THAT(MenuOf(Category(CategoryId::RemoteData, Target)), ElementsAre(L"Create New..."));
}

TEST_F(ShownCategories, RemoteDevicesNeedOneComponentThatIsNewEnough)
{
    const std::pair<std::string, bool> cases[] = {
        {R"("{A1491D3D-D772-4226-9A6D-B5461D4A8DA3}": 4, "{F298ED1E-D653-4D82-B7BE-0A9ADA2C4E6E}": 0,
            "{7707D690-F158-11D3-8C96-00A02416C493}": 6)",
         false},
        {R"("{A1491D3D-D772-4226-9A6D-B5461D4A8DA3}": 5)", true},
        {R"("{F298ED1E-D653-4D82-B7BE-0A9ADA2C4E6E}": 1)", true},
        {R"("{7707D690-F158-11D3-8C96-00A02416C493}": 7)", true},
    };
    for (const auto& [components, shown] : cases)
    {
        Open(
            R"({"categories": {"supported": []}, "remote": [{"name": "http://127.0.0.2"}], "store": {"components": {)" +
            components + "}}}");
        EXPECT_EQ(static_cast<bool>(Category(CategoryId::RemoteDevices, Target)), shown) << components;
        Exit();
    }
}

} // namespace
