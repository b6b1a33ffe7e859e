#include "framework/identity/store_object_qzim.h"
#include "framework/store/store_calls.h"
#include "qz/pkw/guid.h"
#include "sdk/item_ids.h"
#include "tests/framework/framework_test.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

// Runs any command, once it is someone's routee.
class StoredItem : public CzxItemUI
{
public:
    int executed = 0;

private:
    HRESULT OnExecute(const GUID& command, INT32) override
    {
        if (command != ItemGuid())
            return S_FALSE;
        ++executed;
        return S_OK;
    }
};

constexpr CzxpBindableItemInfo WithSystemObject(CzxpBindableItemInfo registration)
{
    registration.requiresSystemObject = true;
    return registration;
}

constexpr CzxpBindableItemInfo Table[] = {WithSystemObject(CzxpItemUIInfoT<StoredItem>(ItemType::StoreObject))};

// The last object holds its own grandparent.
constexpr char System[] = R"({"store": {"objects": [
    {"category": "scales", "name": "top", "id": "{00000001-0000-0000-0000-000000000001}", "children": [
        {"name": "branch", "id": "{00000002-0000-0000-0000-000000000001}", "children": [
            {"name": "leaf", "id": "{00000003-0000-0000-0000-000000000001}"},
            {"name": "twig", "id": "{00000004-0000-0000-0000-000000000001}", "children": [
                {"name": "loop", "id": "{00000005-0000-0000-0000-000000000001}",
                 "attributes": {"0xEEC0000C": {"refs": ["{00000002-0000-0000-0000-000000000001}"]}}}]}]}]},
    {"category": "scales", "name": "router", "id": "{00000006-0000-0000-0000-000000000001}", "attributes": {
        "0xE2C0400F": {"u32s": [1, 2, 3]}, "0x1": {"ref": "{00000003-0000-0000-0000-000000000001}"},
        "0x2": {"refs": ["{00000004-0000-0000-0000-000000000001}"]}, "0x3": "no reference"}}]}})";

enum Object
{
    Top = 1,
    Branch,
    Leaf,
    Twig,
    Loop,
    Router
};

class StoredItems : public FrameworkTest
{
protected:
    void SetUp() override { StartWith(Table, System); }

    StoredItem& Stored(Object object) { return Get<StoredItem>(ItemType::StoreObject, NumberedGuid(object)); }

    Lines CommittedNames()
    {
        Lines names;
        for (const standin::StoreObjectDescription& object : Store().Objects())
            names.push_back(std::get<std::wstring>(object.attributes.at(StoreAttr::Name)));
        std::ranges::sort(names);
        return names;
    }

    bool HasChildren(Object object)
    {
        UINT32 flags = 0;
        Stored(object).GetStateFlags(&flags);
        return flags & ItemState::HasChildren;
    }

    static std::wstring IdText(Object object) { return qz::pkw::GuidToString(NumberedGuid(object)).Data(); }
};

} // namespace

TEST_F(StoredItems, DeletingUnlinksTheItemAndRemovesAllBelowItEvenThroughACycle)
{
    EXPECT_TRUE(HasChildren(Top));
    EXPECT_EQ(Stored(Branch).Delete(TRUE), S_OK);

    EXPECT_THAT(Calls().Arguments("Store.RemoveObject"),
                ElementsAre(IdText(Leaf), IdText(Loop), IdText(Twig), IdText(Branch)));
    EXPECT_EQ(Calls().Count("Store.Commit"), 1U);
    EXPECT_THAT(CommittedNames(), ElementsAre(L"router", L"top"));
    EXPECT_FALSE(HasChildren(Top));
}

TEST_F(StoredItems, ADeleteThatFailsLeavesNothingForALaterCommit)
{
    const Lines before = CommittedNames();
    const std::function<void()> failures[] = {
        [] { Calls().FailNth(2, "StoreObject.RemoveFromReferenceArray", E_ACCESSDENIED); },
        [] { Calls().Fail({"Store.RemoveObject", IdText(Branch)}, E_ACCESSDENIED); },
        [] { Calls().Fail("Store.Commit", E_ACCESSDENIED); },
    };
    for (const auto& arrange : failures)
    {
        arrange();
        EXPECT_EQ(Stored(Branch).Delete(TRUE), E_ACCESSDENIED);
        Calls().Reset();
        EXPECT_FALSE(Store().HasUncommittedChanges());
        EXPECT_EQ(CommittedNames(), before);
        EXPECT_TRUE(HasChildren(Top));
    }
}

TEST_F(StoredItems, ADescendantThatCannotBeRemovedDoesNotStopTheDelete)
{
    Calls().Fail({"Store.RemoveObject", IdText(Leaf)});
    EXPECT_EQ(Stored(Branch).Delete(TRUE), S_OK);
    EXPECT_THAT(CommittedNames(), ElementsAre(L"leaf", L"router", L"top"));
}

TEST_F(StoredItems, AnItemWithoutStoredDataIsOnlyReportedAsRemoved)
{
    const auto item = CreateComObject<CzxItemUI>();
    item->Initialize(GUID_NULL, nullptr, nullptr, nullptr, Provider());
    EXPECT_EQ(item->Delete(TRUE), S_OK);
    EXPECT_EQ(Calls().Count("Host.ItemRemoved"), 1U);
}

TEST_F(StoredItems, ANewNameIsCommittedOrRolledBack)
{
    EXPECT_EQ(Stored(Leaf).SetName(BstrHolder(L"bud").Get()), S_OK);
    Calls().Fail("Store.Commit", E_ACCESSDENIED);
    EXPECT_EQ(Stored(Leaf).SetName(BstrHolder(L"lost").Get()), E_ACCESSDENIED);

    BstrHolder name;
    EXPECT_EQ(Stored(Leaf).GetName(name.Put()), S_OK);
    EXPECT_EQ(name.View(), L"bud");
    EXPECT_THAT(CommittedNames(), testing::Contains(L"bud"));
}

TEST_F(StoredItems, TheObjectsThatTheStoreNamesBecomeRoutees)
{
    EXPECT_EQ(Stored(Router).ExecuteCommand(NumberedGuid(Leaf), 0), S_OK);
    EXPECT_EQ(Stored(Router).ExecuteCommand(NumberedGuid(Twig), 0), S_OK);
    EXPECT_EQ(Stored(Router).ExecuteCommand(NumberedGuid(Top), 0), S_FALSE);
    EXPECT_EQ(Stored(Leaf).executed, 1);
    EXPECT_EQ(Stored(Twig).executed, 1);
}

TEST_F(StoredItems, AFailedCallThrowsWithItsNameResultAndErrorInformation)
{
    CqzComPtr<IzxsConfiguration> store;
    Store().Open({}, store.Put());
    Calls().Fail("Store.GetObject", E_ACCESSDENIED);
    try
    {
        GetObjectOrThrow(*store, NumberedGuid(Top));
        ADD_FAILURE() << "nothing was thrown";
    }
    catch (const CzxsException& error)
    {
        EXPECT_STREQ(error.what(), "IzxsConfiguration::GetObject");
        EXPECT_EQ(HResultFromCaughtException(), E_ACCESSDENIED);
        EXPECT_EQ(error.Info().guid, IID_IzxsConfiguration);
        EXPECT_FALSE(error.Info().description.IsEmpty());
    }
    EXPECT_TRUE(CzxsException("call", &Host().Context(), IID_IzxsObject, E_FAIL).Info().description.IsEmpty());
}

using StoredIdentity = FrameworkTest;

TEST_F(StoredIdentity, ListsTheClassAndItsBasesNearestFirstEvenThroughACycle)
{
    StartWith(Table, R"({"store": {
        "classes": [{"id": "{00000007-0000-0000-0000-000000000001}", "base": "{00000009-0000-0000-0000-000000000001}"},
                    {"id": "{00000009-0000-0000-0000-000000000001}", "base": "{00000008-0000-0000-0000-000000000001}"},
                    {"id": "{00000008-0000-0000-0000-000000000001}", "base": "{00000009-0000-0000-0000-000000000001}"}],
        "objects": [{"class": "{00000007-0000-0000-0000-000000000001}", "name": "top",
                     "id": "{00000001-0000-0000-0000-000000000001}"}]}})");
    CqzComPtr<IUnknown> object;
    ASSERT_EQ(Get<StoredItem>(ItemType::StoreObject, NumberedGuid(Top)).GetSystemObject(object.Put()), S_OK);

    CQZIM record;
    ASSERT_EQ(MakeBoundObjectQZIM(record, Query<IzxsObject>(object).Get()), S_OK);
    EXPECT_TRUE(record == CQZIM(ItemType::StoreObject, NumberedGuid(Top)));
    EXPECT_THAT(std::span(record.guids, record.guidCount),
                ElementsAre(NumberedGuid(7), NumberedGuid(9), NumberedGuid(8)));
}
