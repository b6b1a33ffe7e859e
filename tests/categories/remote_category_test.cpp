#include "framework/identity/qzim_enumerators.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

constexpr char TwoStores[] = R"({
    "categories": {"supported": ["scales", "remote scales"], "createNew": ["remote scales"]},
    "store": {"objects": [{"category": "scales", "name": "Here"}]},
    "remote": [{"name": "http://127.0.0.2", "store": {"objects": [{"category": "scales", "name": "There"}]}}]})";

using RemoteCategory = CategoryTest;

TEST_F(RemoteCategory, FollowsItsConnectionInTheTree)
{
    Start(TwoStores);
    const standin::NodePtr scales = Item(Item(Target), L"Scales");
    EXPECT_THAT(Children(scales), ElementsAre(L"There"));

    CqzComPtr<IzxRemoteSystem> bound;
    Query<IzxRmBindable>(Item(L"There"))->GetRemoteInterface(bound.Put());
    EXPECT_EQ(bound.Get(), static_cast<IzxRemoteSystem*>(&Remote()));

    Remote().SetState(ConnectionState::Lost);
    WaitUntilIdle();
    EXPECT_THAT(Children(scales), IsEmpty());
    EXPECT_THAT(MenuOf(scales), ElementsAre(L"Create New... (disabled)"));

    Remote().SetState(ConnectionState::Available);
    WaitUntilIdle();
    EXPECT_THAT(Children(scales), ElementsAre(L"There"));
    EXPECT_THAT(MenuOf(scales), ElementsAre(L"Create New..."));
    EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(RemoteCategory, OpensNoStoreUnlessTheSystemIsKnownToBeThere)
{
    Open(TwoStores);
    const standin::NodePtr scales = Category(CategoryId::RemoteScales, Target);
    ClearRecords();

    for (const auto& [state, result] :
         {std::pair{ConnectionState::Lost, S_OK}, {ConnectionState::Undetermined, E_FAIL}})
    {
        Remote().SetState(state);
        EXPECT_THAT(List(scales), FieldsAre(result, IsEmpty()));
        EXPECT_THAT(MenuOf(scales), ElementsAre(L"Create New... (disabled)"));
    }

    // The host has no connection to this one, and so binds none.
    const standin::NodePtr unbound = Category(CategoryId::RemoteScales, L"http://127.0.0.9");
    EXPECT_THAT(List(unbound), FieldsAre(E_FAIL, IsEmpty()));
    EXPECT_THAT(MenuOf(unbound), ElementsAre(L"Create New... (disabled)"));

    EXPECT_THAT(Calls().Names("Store."), IsEmpty());
    EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(RemoteCategory, IsNeverTakenForTheLocalOneWhenItsConnectionGivesNoName)
{
    OpenAllCategories(TwoStores);
    const standin::NodePtr scales = Category(CategoryId::RemoteScales, Target);
    const standin::NodePtr devices = Category(CategoryId::RemoteDevices, Target);

    for (const auto& [answer, result] : {std::pair{E_UNEXPECTED, E_UNEXPECTED}, {S_FALSE, E_FAIL}})
    {
        Remote().SetState(ConnectionState::Lost);
        ClearRecords();
        Calls().Fail("Host.GetRemoteName", answer);
        Remote().SetState(ConnectionState::Available);

        EXPECT_THAT(List(scales), FieldsAre(result, IsEmpty()));
        EXPECT_THAT(EventsOf(devices), Contains(0x840));
        Calls().Release("Host.GetRemoteName");
    }
}

TEST_F(RemoteCategory, KeepsItsParentUntilThatVeryOneIsRemoved)
{
    Open(TwoStores);
    const standin::NodePtr scales = Category(CategoryId::RemoteScales, Target);
    const auto child = Query<IzxParentableItem>(scales);
    const auto parents = [&] {
        CqzComPtr<IEnumQZIM> found;
        Query<IzxItemUI3>(scales)->EnumParents(found.Put());
        return ReadQZIMs(found.Get());
    };
    const CQZIM parent = Remote().Id();

    EXPECT_EQ(child->RemoveParent(&scales->Id()), S_FALSE);
    EXPECT_EQ(child->RemoveParent(nullptr), S_FALSE);
    EXPECT_THAT(parents(), ElementsAre(parent));

    EXPECT_EQ(child->RemoveParent(&parent), S_OK);
    EXPECT_THAT(parents(), ElementsAre(CQZIM()));
}

} // namespace
