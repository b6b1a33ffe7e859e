#include "qz/pkw/osdep/bstr_holder.h"
#include "tests/support/host/device_item_fixture.h"

using namespace testing;
using namespace zx::test;
using enum DeviceOperation;

namespace
{

constexpr char GuardedTrim[] = R"("calibrationPassword": "secret", "needPassword": ["0x3001000"])";
constexpr char GainNeedsRestart[] = R"("needRestart": ["0x3000000"], "details": {"save": "The gain is latched."})";

class DeviceSave : public DeviceItemTest
{
protected:
    void EditAndSave(std::wstring_view property, const std::wstring& text)
    {
        Edit(property, text);
        Do(Device(), L"Save");
    }
};

class DevicePassword : public DeviceItemTest
{
};

} // namespace

TEST_F(DeviceSave, CommitsTheEditsAndShowsThemAgain)
{
    OpenDevice();
    EditAndSave(L"gain", L"8");

    EXPECT_EQ(Stored<INT32>(Gain), 8);
    EXPECT_EQ(Shown(L"gain"), L"8");
    EXPECT_FALSE(Device()->HasUnsavedChanges());
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving)));
    EXPECT_THAT(ViewMessages(MessageName::ViewRevert), SizeIs(1));
    EXPECT_THAT(Calls().Arguments("Framework.CommitChanges"), ElementsAre(L"//localhost/sim/adc 0"));
}

TEST_F(DeviceSave, RevertDropsAllThatWasPending)
{
    OpenDevice();
    Edit(L"gain", L"8");
    Uixml()->SetPendingName(L"Never");
    Do(Device(), L"Revert");
    EXPECT_EQ(Shown(L"gain"), L"1");

    EditAndSave(L"trim", L"2");
    EXPECT_EQ(Stored<INT32>(Gain), 1);
    EXPECT_EQ(Stored<std::wstring>(attr::UserName), L"Dev1");
}

TEST_F(DeviceSave, KeepsTheEditsAndTheDeviceAfterAFailure)
{
    OpenDevice();
    Calls().Fail("Framework.CommitChanges", E_FAIL, 1, L"The gain is too high.");
    EditAndSave(L"gain", L"8");
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, E_FAIL, L"The gain is too high.")));
    EXPECT_EQ(Stored<INT32>(Gain), 1);

    // Neither the item nor the view may take a save that committed nothing for a success.
    for (const char* call : {"Item.QueryAttributeValue", "Item.SetInt32Property"})
    {
        ClearRecords();
        Calls().Fail(call, E_UNEXPECTED);
        Do(Device(), L"Save");
        EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Field(&Step::result, Optional(Lt(0))))) << call;
        Calls().Release(call);
        Refresh(Device());
    }

    ClearRecords();
    Calls().Fail("Item.EnumPropertyIds", E_UNEXPECTED, 1);
    EditAndSave(L"name", L"Bench");
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, E_UNEXPECTED)));

    Do(Device(), L"Save");
    EXPECT_EQ(Stored<INT32>(Gain), 8);
}

TEST_F(DeviceSave, AsksForTheCalibrationPasswordUntilItIsRightOrTheUserCancels)
{
    OpenDevice({.keys = GuardedTrim});
    Answer(L"wrong");
    Answer(L"Cancel");
    EditAndSave(L"trim", L"5");
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, S_FALSE), Started(Saving), Ended(Saving, S_FALSE)));
    EXPECT_EQ(Stored<INT32>(Trim), 0);

    Answer(L"secret");
    Do(Device(), L"Save");
    EXPECT_EQ(Stored<INT32>(Trim), 5);

    // The password is not kept for the next save.
    ClearRecords();
    Answer(L"Cancel");
    EditAndSave(L"trim", L"6");
    EXPECT_THAT(Calls().Arguments("Framework.CommitChanges"), ElementsAre(L"//localhost/sim/adc 0"));
}

TEST_F(DeviceSave, RenamesOnceAndCommitsTheRestUnderTheNewKeyAlsoWhenRepeated)
{
    OpenDevice({.keys = std::string(GuardedTrim) + R"(, "idIsName": true)"});
    Edit(L"name", L"Bench");
    Answer(L"secret");
    EditAndSave(L"trim", L"5");

    EXPECT_EQ(Calls().Count("Framework.Rename"), 1U);
    EXPECT_THAT(Calls().Arguments("Framework.CommitChanges"),
                ElementsAre(L"//localhost/sim/Bench 0", L"//localhost/sim/Bench 1"));
    EXPECT_EQ(Stored<INT32>(Trim, L"Bench"), 5);
    EXPECT_EQ(Shown(L"name"), L"Bench");
}

TEST_F(DeviceSave, RewritesValuesOfEveryTypeAfterARename)
{
    StartDevice();
    CqzComPtr<IUnknown> changeSet;
    ASSERT_EQ(Uixml()->GetChangeSet(changeSet.Put()), S_OK);
    const auto changes = Query<ISysItemProperties>(changeSet);
    const SysTime time{{1, 2, 3, 0}};
    changes->SetBoolProperty(0x4000000, TRUE);
    changes->SetUInt32Property(0x4001000, 7);
    changes->SetDoubleProperty(0x4002000, 0.25);
    changes->SetGuidProperty(0x4003000, IID_IzxUixmlItem);
    changes->SetStringProperty(0x4004000, L"text");
    changes->SetTimeProperty(0x4005000, &time);
    EXPECT_EQ(Uixml()->SetPendingName(L"Bench"), S_OK);
    EXPECT_EQ(Uixml()->SetPendingName(L"Second"), S_FALSE);

    EXPECT_EQ(DeviceAs<IzxPersistableItem>()->Save(), S_OK);
    const standin::Attributes expected{
        {attr::UserName, L"Bench"},    {0x4000000, true},    {0x4001000, 7U},  {0x4002000, 0.25},
        {0x4003000, IID_IzxUixmlItem}, {0x4004000, L"text"}, {0x4005000, time}};
    EXPECT_THAT(Framework().Device(Adc())->description.attributes, IsSupersetOf(expected));
}

TEST_F(DeviceSave, IsRepeatedAfterALoginThatGivesThePermission)
{
    OpenDevice({.remote = true});
    Answer(L"guest|guest");
    Answer(L"Cancel");
    EditAndSave(L"gain", L"8");
    EXPECT_THAT(Steps(), IsEmpty());

    // The second login is for a session that ends during the commit.
    ClearRecords();
    Calls().Fail("Framework.CommitChanges", SysResult::PermissionDenied, 1);
    Answer(AdminLogin);
    Answer(AdminLogin);
    Do(Device(), L"Save");
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, S_FALSE), Started(Saving), Ended(Saving)));
    EXPECT_EQ(Calls().Arguments("Host.LoginToSystem"), Lines(2, RemoteName));
    EXPECT_THAT(ViewMessages(MessageName::PermissionsUpdated), SizeIs(1));
    EXPECT_EQ(Stored<INT32>(Gain), 8);
}

TEST_F(DeviceSave, LogsInToTheSystemThatGuardsALocalNetworkDevice)
{
    InstallDevice({.keys = R"("guardedBy": "http://127.0.0.2")",
                   .attributes = R"("0x1001000": true, "0x1002000": {"u32": 6}, "0x1071000": true,
                                    "0x1039000": {"i32": 1}, "0x103A000": {"u32": 2})"});
    Launch();
    BstrHolder permissions;
    EXPECT_EQ(Uixml()->GetPermissions(permissions.Put()), S_OK);
    EXPECT_EQ(permissions.View(), L"GetSystemConfiguration\n");

    Answer(AdminLogin);
    EXPECT_EQ(Rename(Device(), L"Bench"), S_OK);
    EXPECT_THAT(Calls().Arguments("Host.LoginToSystem"), ElementsAre(RemoteName));
}

TEST_F(DeviceSave, OffersToRestartTheSystemOfTheDevice)
{
    OpenDevice({.keys = GainNeedsRestart});
    Answer(L"Yes");
    EditAndSave(L"gain", L"8");
    EXPECT_NE(PromptTexts().at(0).find(L"The gain is latched."), std::wstring::npos);
    EXPECT_EQ(Calls().Count("Host.ExitWindowsEx"), 1U);
    EXPECT_THAT(ViewMessages(MessageName::ViewRevert), IsEmpty());

    Change({{attr::Kind, DeviceKind::Network}});
    Select(L"Voltage Input");
    ClearRecords();
    EditAndSave(L"gain", L"9");
    EXPECT_THAT(Prompts(), IsEmpty()) << "a network device needs no restart of the computer";
    Exit();

    OpenDevice({.keys = GainNeedsRestart, .remote = true});
    Answer(AdminLogin);
    Answer(L"Yes");
    EditAndSave(L"gain", L"8");
    EXPECT_THAT(Calls().Arguments("Host.RestartSystem"), ElementsAre(RemoteName));
}

TEST_F(DevicePassword, IsChangedOnlyWithTheRightOldOne)
{
    OpenDevice({.keys = GuardedTrim});
    Answer(L"Cancel");
    EXPECT_EQ(Uixml()->ChangeCalibrationPassword(), S_FALSE);

    ClearRecords();
    Answer(L"wrong|fresh|fresh");
    Answer(L"secret|fresh|fresh");
    EXPECT_EQ(Uixml()->ChangeCalibrationPassword(), S_OK);
    EXPECT_THAT(PromptTexts(), ElementsAre(_, L"The calibration password is incorrect.", _));
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, S_FALSE), Started(Saving), Ended(Saving, S_FALSE)));
    EXPECT_TRUE(Framework().HasCalibrationPassword(Adc(), L"fresh"));
}

TEST_F(DevicePassword, NeedsALoginFirstAndReportsAFailure)
{
    StartDevice({.keys = GuardedTrim, .remote = true});
    Answer(L"Cancel");
    EXPECT_EQ(Uixml()->ChangeCalibrationPassword(), S_FALSE);

    Calls().Fail("Framework.CommitChanges", E_UNEXPECTED);
    Answer(AdminLogin);
    Answer(L"secret|fresh|fresh");
    EXPECT_EQ(Uixml()->ChangeCalibrationPassword(), E_UNEXPECTED);
    EXPECT_THAT(Steps(), ElementsAre(Started(Saving), Ended(Saving, E_UNEXPECTED)));
    EXPECT_TRUE(Framework().HasCalibrationPassword(Adc(), L"secret"));
}
