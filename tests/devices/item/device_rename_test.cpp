#include "qz/pkw/osdep/bstr_holder.h"
#include "tests/support/host/device_item_fixture.h"

using namespace testing;
using namespace zx::test;
using enum DeviceOperation;

namespace
{

class DeviceRename : public DeviceItemTest
{
protected:
    static constexpr char Neighbour[] =
        R"({"expert": "sim", "id": "dac", "attributes": {"0x1006000": "Output", "0x101F000": "Dev2", "0x1054000": true}})";

    std::wstring StoredName() { return Stored<std::wstring>(attr::UserName); }

    bool WarnsOfNameConflict()
    {
        BstrHolder xml;
        EXPECT_EQ(Uixml()->GetDefinitionXml(xml.Put()), S_OK);
        return xml.View().find(L"wdr_nameconflict") != std::wstring_view::npos;
    }
};

} // namespace

TEST_F(DeviceRename, NeedsNoCommitAndFollowsTheNewKey)
{
    StartDevice({.keys = R"("idIsName": true)"});
    const standin::NodePtr device = Device();
    EXPECT_EQ(Rename(device, L"Dev1"), S_FALSE);
    EXPECT_THAT(Steps(), IsEmpty());

    EXPECT_EQ(Rename(device, L"Bench"), S_OK);
    EXPECT_EQ(Item(L"Voltage Input \"Bench\""), device);
    EXPECT_THAT(Steps(), ElementsAre(Started(SavingSilently), Ended(SavingSilently)));
    EXPECT_EQ(Calls().Count("Framework.CommitChanges"), 0U);
    EXPECT_THAT(ViewMessages(MessageName::ViewApply), IsEmpty());

    Do(device, L"Reset");
    EXPECT_THAT(Calls().Arguments("Framework.Reset"), ElementsAre(L"//localhost/sim/Bench 0"));
}

TEST_F(DeviceRename, AsksAboutANameInUseAndAboutReferences)
{
    StartDevice({.keys = R"("referencedAs": "Dev1")", .otherDevices = Neighbour});
    Answer(L"Yes");
    Answer(L"Cancel");
    EXPECT_EQ(Rename(Device(), L"Dev2"), SysResult::Cancelled);
    EXPECT_THAT(Steps(), ElementsAre(Started(SavingSilently), Ended(SavingSilently, SysResult::Cancelled)));
    EXPECT_EQ(StoredName(), L"Dev1");
    EXPECT_FALSE(WarnsOfNameConflict());

    Answer(L"Yes");
    Answer(L"Yes");
    EXPECT_EQ(Rename(Device(), L"Dev2"), S_OK);
    EXPECT_EQ(Framework().Device(Adc())->description.referencedAs, L"Dev2");
    EXPECT_TRUE(WarnsOfNameConflict());
}

TEST_F(DeviceRename, DoesNotStayPendingAfterAFailure)
{
    StartDevice();
    for (const char* call : {"Item.CreateEditCopy", "Item.SetStringProperty", "Framework.Rename"})
    {
        SCOPED_TRACE(call);
        Calls().Fail(call, E_UNEXPECTED, 1);
        EXPECT_EQ(Rename(Device(), L"Never"), E_UNEXPECTED);
        EXPECT_EQ(StoredName(), L"Dev1");
    }
    EXPECT_EQ(Rename(Device(), L"Bench"), S_OK);
    EXPECT_EQ(StoredName(), L"Bench");
}

TEST_F(DeviceRename, CommitsTheNameWhereTheSystemCannotRename)
{
    StartDevice({.keys = R"("calibrationPassword": "secret", "needPassword": ["0x101F000"])"});
    Calls().Fail("Framework.Rename", E_NOTIMPL);
    Answer(L"wrong");
    Answer(L"secret");
    EXPECT_EQ(Rename(Device(), L"Bench"), S_OK);
    EXPECT_EQ(StoredName(), L"Bench");
}

TEST_F(DeviceRename, KeepsItsNameAcrossALogin)
{
    StartDevice({.remote = true});
    Answer(L"Cancel");
    EXPECT_EQ(Rename(Device(), L"Never"), E_ACCESSDENIED);

    // The second login is for a session that ends during the rename.
    Calls().Fail("Framework.Rename", SysResult::PermissionDenied, 1);
    Answer(AdminLogin);
    Answer(AdminLogin);
    EXPECT_EQ(Rename(Device(), L"Bench"), S_OK);
    EXPECT_EQ(StoredName(), L"Bench");
}
