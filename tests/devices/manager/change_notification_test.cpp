#include "tests/devices/manager/manager_test.h"

using namespace zx::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace
{

constexpr UINT32 Relisted = ItemEvent::ChildrenChanged | ItemEvent::Posted;

class ChangeNotification : public ManagerTest
{
};

TEST_F(ChangeNotification, PluggingChangingAndUnpluggingReachTheTree)
{
    StartWith({Chassis(L"rack"), Device(L"a")});
    Framework().Plug(Module(L"card", L"rack", 1));
    Framework().Plug(NetworkDevice(L"far"));
    EXPECT_EQ(Listing(), L"rack\n  1: card\na\nNetwork Devices\n  far\n");

    // None of what follows needs a pass.
    ClearRecords();
    Framework().Change({L"sim", L"card"}, {{attr::Position, 7}});
    EXPECT_EQ(Listing(), L"rack\n  7: card\na\nNetwork Devices\n  far\n");
    EXPECT_THAT(EventsOf(Item(L"card")), Contains(ItemEvent::DeviceChanged));
    EXPECT_THAT(EventsOf(Item(L"rack")), Contains(Relisted));
    EXPECT_THAT(EventsOf(Devices()), IsEmpty());

    Framework().Unplug({L"sim", L"far"});
    Framework().Unplug({L"sim", L"rack"});
    Framework().Notify(NotificationKind::Changed, {L"//localhost/sim/unknown"});
    Framework().Notify(NotificationKind::Removed, {L"//localhost/sim/unknown", L"//localhost/sim/a"});
    Framework().Notify(NotificationKind{5}, {L"//localhost/sim/a"});
    EXPECT_EQ(Listing(), L"a\n7: card\n");
    EXPECT_EQ(Calls().Count("Host.ItemRemoved"), 2U);
    EXPECT_THAT(JobNames(), IsEmpty());
}

TEST_F(ChangeNotification, ADeviceThatCouldNotTakeItsKeyLeavesNothingBehindWhenItGoes)
{
    InstallDevices({Device(L"a", {{attr::SerialNumber, L"5E71"s}, {attr::DisplayName, L"Old"s}})});
    StartQuietly();
    Calls().Fail("Item.SetGuidProperty", E_FAIL, 1);
    LoadTree();
    ASSERT_EQ(Listing(), L"");

    // Another expert's device with the same serial number would otherwise be taken for the one that is gone.
    Framework().Unplug({L"sim", L"a"});
    WaitUntilIdle();
    Framework().Plug(Device(L"b", {{attr::SerialNumber, L"5E71"s}, {attr::DisplayName, L"New"s}}, L"usb"), {},
                     Announce::No);
    RunPass();
    EXPECT_EQ(Listing(), L"New \"b\"\n");
}

TEST_F(ChangeNotification, TheFirstDeviceAppearsAlsoWhenNoExpertHasAnsweredYet)
{
    InstallDevices({});
    Calls().Fail("Framework.FindItems", E_FAIL, 1);
    StartQuietly();
    LoadTree();
    Framework().Plug(Device(L"a"));
    EXPECT_EQ(Listing(), L"a\n");
}

TEST_F(ChangeNotification, ANewChildLinkIsFollowedByAPass)
{
    StartWith({Chassis(L"rack"), Module(L"old", L"rack", 1), Module(L"new", L"other", 2)});
    Framework().Change({L"sim", L"rack"}, {{attr::ChildLink, L"other"s}});
    EXPECT_EQ(Listing(), L"rack\n  2: new\n1: old\n");
}

TEST_F(ChangeNotification, ADeviceStaysListedWhileExpertsComeAndGo)
{
    StartWith({Sighting(L"sim", L"a")});
    const CQZIM id = Item(L"Shared")->Id();

    ClearRecords();
    Framework().Plug(Sighting(L"usb", L"b"));
    EXPECT_EQ(Listing(), L"Shared \"a\"\n");
    EXPECT_EQ(Calls().Count("Host.RenewItem"), 1U);
    EXPECT_THAT(EventsOf(Item(L"Shared")), Contains(ItemEvent::DeviceRenewed));
    EXPECT_THAT(EventsOf(Item(L"Shared")), Not(Contains(ItemEvent::DeviceChanged)));

    Framework().Unplug({L"sim", L"a"});
    EXPECT_EQ(Listing(), L"Shared \"b\"\n");
    EXPECT_EQ(Item(L"Shared")->Id(), id);

    Framework().Unplug({L"usb", L"b"});
    EXPECT_EQ(Listing(), L"");
}

TEST_F(ChangeNotification, OneThatArrivesDuringAPassIsAppliedAfterIt)
{
    StartWith({Device(L"a"), Device(L"b", {}, L"slow")});
    Calls().Hold({"Framework.FindItems", L"/slow"});
    ClearRecords();
    ASSERT_EQ(Manager()->RefreshAll(), S_OK);
    PumpUntilCalled("Framework.FindItems", 2);
    PumpUntil([&] { return Host().Jobs().Pending() == 2; });

    Framework().Change({L"sim", L"a"}, {{attr::DisplayName, L"New"s}});
    PumpUntil([&] { return Framework().IsQuiet(); });
    EXPECT_EQ(Calls().Count("Framework.Resolve"), 0U);

    Calls().ReleaseAll();
    EXPECT_EQ(Listing(), L"New \"a\"\nb\n");
    EXPECT_EQ(Calls().Count("Framework.FindItems"), 2U);
}

TEST_F(ChangeNotification, AContainerThatIsLeftInABatchWithANewDeviceIsListedAnew)
{
    StartWith({Chassis(L"left"), Chassis(L"right"), Module(L"card", L"left", 1)});
    Framework().Change({L"sim", L"card"}, {{attr::ParentLink, L"right"s}}, Announce::No);
    Framework().Plug(Device(L"new"), {}, Announce::No);
    Framework().Notify(NotificationKind::Changed, {L"//localhost/sim/card", L"//localhost/sim/new"});
    EXPECT_EQ(Listing(), L"left\nright\n  1: card\nnew\n");
}

TEST_F(ChangeNotification, TheFrameworkCanEndTheRegistrationUntilTheNextPass)
{
    StartWith({Device(L"a")});
    ClearRecords();
    Framework().Notify(NotificationKind::Unregister, {L"//localhost"});
    WaitUntilIdle();
    EXPECT_THAT(JobNames(), ElementsAre(L"zxcat:UnregisterNotifications"));
    EXPECT_EQ(Framework().Registrations(), 0U);

    RunPass();
    EXPECT_EQ(Framework().Registrations(), 1U);
}

TEST_F(ChangeNotification, RefreshingOneDeviceDoesNotRelistItsContainer)
{
    StartWith({Device(L"a"), Device(L"gone")});
    const GUID key = Item(Devices(), L"a")->Id().instance;
    Framework().Change({L"sim", L"a"}, {{attr::DisplayName, L"New"s}}, Announce::No);
    Framework().Unplug({L"sim", L"gone"}, Announce::No);

    ClearRecords();
    EXPECT_EQ(Manager()->RefreshDevice(Item(L"gone")->Id().instance), S_FALSE);
    EXPECT_THAT(Notifications(), IsEmpty());
    EXPECT_EQ(Manager()->RefreshDevice(key), S_OK);
    EXPECT_EQ(Listing(), L"New \"a\"\ngone\n");
    EXPECT_THAT(EventsOf(Devices()), IsEmpty());
}

// The framework's news of the move comes after the refresh has found it, and finds nothing left to move.
TEST_F(ChangeNotification, ADeviceThatARefreshFindsMovedLeavesItsOldContainer)
{
    struct Move
    {
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* listing;
    };
    const Move moves[] = {
        {L"nowhere", L"right", L"left\nright\n  1: card\n"},
        {L"left", L"nowhere", L"left\nright\n1: card\n"},
        {L"left", L"right", L"left\nright\n  1: card\n"},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(std::wstring(move.from) + L" to " + move.to);
        StartWith({Chassis(L"left"), Chassis(L"right"), Module(L"card", move.from, 1)});
        const GUID key = Item(L"card")->Id().instance;
        Framework().Change({L"sim", L"card"}, {{attr::ParentLink, std::wstring(move.to)}}, Announce::No);
        EXPECT_EQ(Manager()->RefreshDevice(key), S_OK);
        EXPECT_EQ(Listing(), move.listing);

        Framework().Notify(NotificationKind::Changed, {L"//localhost/sim/card"});
        EXPECT_EQ(Listing(), move.listing);
        Exit();
    }
}

} // namespace
