#include "tests/support/host/device_item_fixture.h"

using namespace testing;
using namespace zx::test;
using enum DeviceOperation;

namespace
{

class DeviceOperations : public DeviceItemTest
{
};

class DeviceRefresh : public DeviceItemTest
{
protected:
    // Reading it takes a job.
    static constexpr char SlowProperty[] =
        R"(<group id="slow"><property id="mode" sysattr="50339840" type="int" delayed="true"/></group>)";
};

} // namespace

TEST_F(DeviceOperations, RunInTheModeThatTheUserChooses)
{
    struct Case
    {
        const wchar_t* command;
        AttributeId modesAttribute;
        UINT32 modes;
        const wchar_t* answer; // null: there is nothing to ask
        const char* call;
        const wchar_t* arguments;
        bool isLong;
    };
    constexpr Case Cases[] = {
        {L"Reset", attr::ResetModes, 1, nullptr, "Framework.Reset", L"//localhost/sim/adc 0", false},
        {L"Reset", attr::ResetModes, 2, L"OK", "Framework.Reset", L"//localhost/sim/adc 0", false},
        {L"Reset", attr::ResetModes, 2, L"Clear Software", "Framework.Reset", L"//localhost/sim/adc 1", false},
        {L"Self-Test", attr::SelfTestModes, 1, nullptr, "Framework.SelfTest", L"//localhost/sim/adc 0", false},
        {L"Self-Test", attr::SelfTestModes, 6, L"OK", "Framework.SelfTest", L"//localhost/sim/adc 0", false},
        {L"Self-Test", attr::SelfTestModes, 2, L"Intermediate", "Framework.SelfTest", L"//localhost/sim/adc 1", false},
        {L"Self-Test", attr::SelfTestModes, 4, L"Full", "Framework.SelfTest", L"//localhost/sim/adc 2", true},
        {L"Self-Calibrate", attr::SelfTestModes, 6, nullptr, "Framework.SelfCalibrate", L"//localhost/sim/adc", true},
    };

    StartDevice();
    for (const Case& each : Cases)
    {
        SCOPED_TRACE(&each - Cases);
        Change({{each.modesAttribute, each.modes}});
        ClearRecords();
        if (each.answer)
            Answer(each.answer);
        Do(Device(), each.command);

        EXPECT_THAT(Prompts(), SizeIs(each.answer ? 1 : 0));
        EXPECT_THAT(Calls().Arguments(each.call), ElementsAre(each.arguments));
        EXPECT_EQ(Calls().Arguments("Framework.SetTimeout"),
                  each.isLong ? (Lines{L"//localhost 300000", L"//localhost 30000"}) : Lines{});
        EXPECT_THAT(Steps(), ElementsAre(_, Field(&Step::result, S_OK)));
    }
}

TEST_F(DeviceOperations, DoNotStartWhenCancelledOrWithUnsavedChanges)
{
    StartDevice({.attributes = R"("0x1085000": {"u32": 2})"});
    Answer(L"Cancel");
    Do(Device(), L"Reset");
    EXPECT_EQ(Prompts().at(0).caption, L"Reset - Voltage Input \"Dev1\"");

    Uixml()->SetUnsavedChangeCount(1);
    Do(Device(), L"Self-Test");
    EXPECT_EQ(PromptTexts().at(1), L"You have unsaved changes that must be saved or reverted before continuing.");
    EXPECT_THAT(Steps(), IsEmpty());
    EXPECT_THAT(JobNames(), IsEmpty());
}

TEST_F(DeviceOperations, DisableTheCommandsWhileTheyRunAndOutlastARefresh)
{
    OpenDevice({.keys = R"("details": {"selfTest": "All channels pass."})"});
    Calls().Hold("Framework.SelfTest");
    Begin(Device(), L"Self-Test");
    PumpUntil([] { return Calls().Count("Framework.SelfTest") == 1; });

    EXPECT_THAT(Notifications(), Contains(AllOf(Field(&Notification::events, ItemEvent::ShowView),
                                                Field(&Notification::view, ViewGuid::Settings))));
    EXPECT_THAT(MenuOf(Device()),
                AllOf(SizeIs(5),
                      Each(ResultOf([](const std::wstring& entry) { return entry.ends_with(L" (disabled)"); }, true))));
    Begin(Device(), L"Refresh");
    EXPECT_EQ(Operation(), SelfTesting);
    EXPECT_THAT(Refreshes(), IsEmpty());

    Calls().Release("Framework.SelfTest");
    WaitUntilIdle();
    EXPECT_THAT(Steps(), ElementsAre(Started(SelfTesting), Ended(SelfTesting, S_OK, L"All channels pass.")));
    EXPECT_THAT(MenuOf(Device()), Contains(L"Reset"));
}

TEST_F(DeviceOperations, EndWithWhateverFailed)
{
    StartDevice();
    Calls().Fail("Framework.SelfTest", E_FAIL, 1, L"Channel 3 is open.");
    Do(Device(), L"Self-Test");
    FailQueueJob(1, L"zxcat:ResetDevice", E_OUTOFMEMORY);
    Do(Device(), L"Reset");

    // Where nobody logs in, a missing permission is a failure like any other.
    Calls().Fail("Framework.SelfCalibrate", SysResult::PermissionDenied);
    Do(Device(), L"Self-Calibrate");

    EXPECT_THAT(Steps(), ElementsAre(Started(SelfTesting), Ended(SelfTesting, E_FAIL, L"Channel 3 is open."),
                                     Started(Resetting), Ended(Resetting, E_OUTOFMEMORY), Started(SelfCalibrating),
                                     Ended(SelfCalibrating, SysResult::PermissionDenied)));
    EXPECT_EQ(Calls().Count("Framework.RefreshItemProperties"), 0U);
    EXPECT_EQ(Framework().Timeout(), 30000U);
    EXPECT_EQ(Operation(), Idle);
}

TEST_F(DeviceOperations, EndWhenTheFrameworkHasNoSession)
{
    StartDevice();
    Calls().Fail("Session.Query", E_NOINTERFACE);
    Do(Device(), L"Reset");
    EXPECT_THAT(Steps(), ElementsAre(Started(Resetting), Ended(Resetting, E_NOINTERFACE)));
}

TEST_F(DeviceOperations, HaveWhatTheyChangedReadAgain)
{
    OpenDevice({.keys = R"("refreshAfterReset": true, "afterSelfCalibration": {"0x1012000": {"f64": 36.5}})"});
    Do(Device(), L"Self-Calibrate");
    double temperature = 0;
    EXPECT_EQ(DeviceAs<ISysItem>()->GetDoubleProperty(attr::Calibration[1], &temperature), S_OK);
    EXPECT_EQ(temperature, 36.5);
    EXPECT_THAT(ViewMessages(MessageName::RefreshViewWindows), SizeIs(1));

    Framework().Change(Adc(), {{attr::UserName, L"Fresh"}}, standin::Announce::No);
    Do(Device(), L"Reset");
    EXPECT_EQ(Device()->Name(), L"Voltage Input \"Fresh\"");
}

TEST_F(DeviceOperations, AreRepeatedAfterALogin)
{
    StartDevice({.remote = true});
    Answer(L"Cancel");
    Do(Device(), L"Self-Calibrate");
    EXPECT_THAT(Steps(), ElementsAre(Started(SelfCalibrating), Ended(SelfCalibrating, SysResult::Cancelled)));
    EXPECT_EQ(Calls().Count("Framework.SelfCalibrate"), 0U);

    ClearRecords();
    Answer(AdminLogin);
    Do(Device(), L"Self-Calibrate");
    EXPECT_THAT(Steps(), ElementsAre(Started(SelfCalibrating), Ended(SelfCalibrating, SysResult::Cancelled),
                                     Started(SelfCalibrating), Ended(SelfCalibrating)));
    EXPECT_THAT(JobNames(), IsSupersetOf({L"zxcat:SelfCalibrateDevice", L"zxcat:OperationRetry"}));
    EXPECT_EQ(Framework().Timeout(RemoteName), 30000U);
}

TEST_F(DeviceRefresh, ReadsTheDeviceAndItsSlowAttributesAgain)
{
    OpenDevice({.definition = SlowProperty});
    Framework().Change(Adc(), {{Mode, 7}}, standin::Announce::No);
    Do(Device(), L"Refresh");

    INT32 mode = 0;
    DeviceAs<ISysItem>()->GetInt32Property(Mode, &mode);
    EXPECT_EQ(mode, 7);
    EXPECT_THAT(JobNames(), Contains(L"zxcat:RefreshUixmlProperties"));
    EXPECT_THAT(Refreshes(), ElementsAre(Started(Refreshing), Ended(Refreshing)));
}

TEST_F(DeviceRefresh, WaitsForAPassOverAllDevices)
{
    OpenDevice({.definition = SlowProperty});
    Refresh(Item(L"Devices and Interfaces"));
    EXPECT_THAT(Refreshes(), ElementsAre(Started(Refreshing), Ended(Refreshing, S_FALSE)));
    EXPECT_THAT(JobNames(), Contains(L"zxcat:RefreshUixmlProperties").Times(1));
}

TEST_F(DeviceRefresh, TakesOverFromOneThatWaitsForAPassInVain)
{
    OpenDevice();
    FailQueueJob(1, L"SysapiRefreshAll");
    Refresh(Item(L"Devices and Interfaces"));
    Do(Device(), L"Refresh");
    EXPECT_THAT(Refreshes(), ElementsAre(Started(Refreshing), Started(Refreshing), Ended(Refreshing)));
}

TEST_F(DeviceRefresh, EndsWhenItsJobCannotBeQueued)
{
    OpenDevice({.definition = SlowProperty});
    FailQueueJob(1, L"RefreshUixmlProperties", E_OUTOFMEMORY);
    Do(Device(), L"Refresh");
    EXPECT_THAT(Refreshes(), ElementsAre(Started(Refreshing), Ended(Refreshing, E_OUTOFMEMORY)));
}

TEST_F(DeviceRefresh, EndsWhenTheDefinitionCannotBeFetched)
{
    StartDevice({.definition = "<unclosed>"});
    Select(L"Voltage Input");
    EXPECT_THAT(Refreshes(), ElementsAre(Started(Refreshing), Ended(Refreshing, E_FAIL)));
    EXPECT_EQ(Operation(), Idle);
}
