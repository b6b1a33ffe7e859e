/*
 * Checks the pass in which the manager asks each expert for its devices and brings the tree up to
 * date: when it starts, how requests are merged, how devices keep their identity, and what a
 * failure or an exit leaves behind. The tests start passes through RefreshAll or by enumerating
 * children, and steer them by holding, delaying or failing single calls. A held call has to be
 * released before a test waits for idle, because its job cannot end sooner.
 */
#include "framework/identity/qzim_enumerators.h"
#include "tests/devices/manager/manager_test.h"

#include <chrono>
#include <mutex>

using namespace zx::test;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

const standin::CallPattern Discovery{"Framework.FindItems"};

class RefreshPass : public ManagerTest
{
protected:
    // As a host does that waits for the devices. The network folder is always among them.
    std::size_t EnumerateAndWait(HRESULT expected = S_OK)
    {
        CqzComPtr<IEnumQZIM> children;
        EXPECT_EQ(Query<IzxItemUI5>(Devices())->EnumChildren(children.Put()), expected);
        return ReadQZIMs(children.Get()).size();
    }

    INT32 ExpertCount(const NodePtr& device)
    {
        // Stays 0 if the property cannot be read, which no test here expects of a listed device.
        INT32 count = 0;
        Query<ISysItem>(device)->GetInt32Property(attr::ExpertCount, &count);
        return count;
    }
};

class RefreshPassFailure : public RefreshPass
{
};

TEST_F(RefreshPass, StartsWithTheFirstEnumerationAndAgainAfterARefresh)
{
    InstallDevices({Device(L"a"), Device(L"b")});
    StartQuietly();
    ClearRecords();

    EXPECT_EQ(EnumerateAndWait(), 3U);
    // The second enumeration is answered from the pass that has run; the job names below show one
    // refresh and one discovery for both.
    EXPECT_EQ(EnumerateAndWait(), 3U);
    WaitUntilIdle();
    EXPECT_THAT(JobNames(), ElementsAre(L"zxcat:SysapiRefreshAll", L"zxcat:SysapiDiscovery expert=sim"));
    EXPECT_THAT(EventsOf(Devices()), ElementsAre(0x2800, 0x840, 0x4800));
    EXPECT_EQ(Framework().Timeout(), 30000U);
    EXPECT_TRUE(Query<ISysExpertEnumerator>(Devices()));
    EXPECT_TRUE(Query<ISysDiscovery>(Devices()));

    // Nobody hears of c, so the count of 4 proves that the refresh led to a new pass. The second
    // Connect shows that it also renewed the connection.
    Framework().Plug(Device(L"c"), {}, Announce::No);
    Devices()->ItemUI()->Notify(HostEvent::Refresh, 0);
    EXPECT_EQ(EnumerateAndWait(), 4U);
    EXPECT_THAT(Calls().Arguments("Framework.Connect"), ElementsAre(L"//localhost", L"//localhost"));
}

TEST_F(RefreshPass, ARequestDuringAPassAddsOnePassToTheSameJob)
{
    InstallDevices({Device(L"a")});
    StartQuietly();
    const auto manager = Manager();
    // The two holds stop the work at two points: before the job begins, and in the middle of its
    // pass while the expert is being asked.
    Calls().Hold({"Host.RunJob", L"RefreshAll"});
    Calls().Hold(Discovery);

    EXPECT_EQ(manager->RefreshAll(), S_OK);
    // S_FALSE tells that the request joined a job that is already queued. That job has not begun,
    // so its first pass covers this request too.
    EXPECT_EQ(manager->RefreshAll(), S_FALSE);
    Calls().Release({"Host.RunJob", L"RefreshAll"});
    PumpUntilCalled(Discovery);

    BOOL loading = FALSE;
    // The running pass may already have missed a change, so a request made now needs another pass.
    // One is enough for both requests: two discoveries in all, and still a single queued job.
    EXPECT_EQ(manager->RefreshAll(), S_FALSE);
    EXPECT_EQ(manager->RefreshAll(), S_FALSE);
    EXPECT_FALSE(manager->IsRefreshIdle());
    EXPECT_EQ(manager->RefreshDevice(GUID_NULL), E_ABORT);
    EXPECT_EQ(Query<IzxItemUI5>(Devices())->IsLoadingChildren(&loading), S_OK);
    EXPECT_TRUE(loading);

    Calls().Release(Discovery);
    WaitUntilIdle();
    EXPECT_TRUE(manager->IsRefreshIdle());
    EXPECT_EQ(Calls().Count(Discovery), 2U);
    EXPECT_EQ(Calls().Count({"Host.QueueJob", L"RefreshAll"}), 1U);
}

TEST_F(RefreshPass, ADeviceKeepsItsKeyWhicheverExpertsReportItAndInAnyOrder)
{
    StartWith({Sighting(L"sim", L"a"), Sighting(L"usb", L"b")});
    const CQZIM id = Item(L"Shared")->Id();
    const auto expectOneDevice = [&](INT32 experts) {
        EXPECT_EQ(Children(Devices()).size(), 1U);
        EXPECT_EQ(Item(L"Shared")->Id(), id);
        EXPECT_EQ(ExpertCount(Item(L"Shared")), experts);
    };
    expectOneDevice(2);

    // Each expert in turn reports last, so the key may depend neither on who reports first nor on
    // who is missing for a while.
    for (const wchar_t* late : {L"/sim", L"/usb"})
    {
        Calls().Hold({"Framework.FindItems", late});
        ClearRecords();
        ASSERT_EQ(Manager()->RefreshAll(), S_OK);
        PumpUntilCalled(Discovery, 2);
        // Two pending jobs are the refresh and the held discovery. By then the other expert's job
        // has ended, so the order of the reports is certain.
        PumpUntil([&] { return Host().Jobs().Pending() == 2; });
        Calls().Release({"Framework.FindItems", late});
        WaitUntilIdle();
        expectOneDevice(2);
    }

    // One remaining expert is enough for the device to keep its id.
    Framework().Unplug({L"sim", L"a"}, Announce::No);
    RunPass();
    expectOneDevice(1);

    Framework().Unplug({L"usb", L"b"}, Announce::No);
    RunPass();
    EXPECT_EQ(Listing(), L"");

    Framework().Plug(Sighting(L"sim", L"a"), {}, Announce::No);
    RunPass();
    // Once no expert reports the device, its key is given up. The same device coming back later is
    // a new one.
    EXPECT_NE(Item(L"Shared")->Id(), id);
}

TEST_F(RefreshPass, FindsWhatNoNotificationAnnounced)
{
    StartWith({Chassis(L"left"), Chassis(L"right"), Module(L"mover", L"left", 1), Module(L"stays", L"left", 2),
               NetworkDevice(L"far")});

    Framework().Change({L"sim", L"mover"}, {{attr::ParentLink, L"right"s}}, Announce::No);
    Framework().Unplug({L"sim", L"left"}, Announce::No);
    Framework().Unplug({L"sim", L"far"}, Announce::No);
    Framework().Plug(Device(L"new"), {}, Announce::No);
    RunPass();
    // The module that stays has lost its chassis and moves up to the top level with its slot
    // number, instead of vanishing with it. The network folder is no longer listed once its only
    // device has gone.
    EXPECT_EQ(Listing(), L"right\n  1: mover\nnew\n2: stays\n");
}

// The one test here that reads a clock. It asserts lower bounds only, which no load on the machine can break: the job
// starts after the request, and a pass starts before it asks its expert.
TEST_F(RefreshPass, WaitsBeforeTheFirstPassAndStartsPassesASecondApart)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto FirstPassWait = 250ms;
    constexpr auto PassInterval = 1000ms;
    constexpr std::size_t Passes = 3;
    InstallDevices({Device(L"a")});
    StartQuietly();
    const auto manager = Manager();

    // Each pass asks for one more, until there are enough.
    std::mutex lock; // guards asked
    std::vector<Clock::time_point> asked;
    Calls().OnCall(Discovery, [&] {
        // The time is taken before the lock, so waiting for the lock does not add to it.
        const auto now = Clock::now();
        const std::scoped_lock guard(lock);
        asked.push_back(now);
        // Two more requests, from the first and second pass, give three passes in all; the third
        // asks for nothing, so the job can end.
        if (asked.size() < Passes)
        {
            EXPECT_EQ(manager->RefreshAll(), S_FALSE);
        }
    });
    // Taken before the request, so the measured time can be longer than the real wait but not
    // shorter.
    const Clock::time_point requested = Clock::now();
    ASSERT_EQ(manager->RefreshAll(), S_OK);
    PumpUntilCalled(Discovery, Passes);
    WaitUntilIdle();
    // The callback refers to locals of this test, so it goes before they do.
    Calls().Release(Discovery);

    ASSERT_EQ(asked.size(), Passes);
    for (std::size_t pass = 0; pass < Passes; ++pass)
    {
        // The bounds are 250, 1250 and 2250 ms for the three passes. The cast below rounds down,
        // so a pass after 249.9 ms counts as 249 and fails.
        const auto soonest = FirstPassWait + static_cast<int>(pass) * PassInterval;
        const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(asked[pass] - requested);
        EXPECT_GE(after.count(), soonest.count()) << "milliseconds from the request to pass " << pass + 1;
    }
}

TEST_F(RefreshPass, WaitsForMoreExpertsThanOneWaitCanHold)
{
    // One Windows wait takes at most 64 handles, so these 70 experts need more than one. Their
    // devices share an id but no serial number, and therefore stay 70 separate devices.
    constexpr int Experts = MAXIMUM_WAIT_OBJECTS + 6;
    std::vector<DeviceDescription> devices;
    devices.reserve(Experts);
    for (int index = 0; index < Experts; ++index)
        devices.push_back(Device(L"d", {}, L"expert" + std::to_wstring(index)));
    InstallDevices(devices);
    StartQuietly();

    // A wait that covered only some of the experts could end without this late one, and its device
    // would be missing from the 71 children.
    Calls().Delay({"Framework.FindItems", L"expert69"}, std::chrono::milliseconds(300));
    EXPECT_EQ(EnumerateAndWait(), Experts + 1U);
}

TEST_F(RefreshPassFailure, WakesItsWaitersAndLeavesTheManagerIdle)
{
    StartWith({Device(L"a")});
    // These break a pass at different points: reading an item, merging the results, asking the
    // expert, and queueing the expert's job.
    const std::vector<standin::CallPattern> failures = {
        "Item.GetInt32Property", "Collection.Merge", "Framework.FindItems", {"Host.QueueJob", L"Discovery"}};
    for (const standin::CallPattern& calls : failures)
    {
        SCOPED_TRACE(calls.name);
        Calls().Fail(calls);
        ASSERT_EQ(Manager()->RefreshAll(), S_OK);
        // The enumeration still has to return S_OK after a failed pass. How many children it finds
        // is left open.
        EnumerateAndWait();
        WaitUntilIdle();
        EXPECT_TRUE(Manager()->IsRefreshIdle());
        Calls().Release(calls);
    }

    // Here the refresh job itself cannot be queued. The caller gets the error, and the manager
    // must not go on believing that a pass is under way, or the enumeration below would wait for
    // ever.
    FailQueueJob(1, L"RefreshAll", E_ACCESSDENIED);
    EXPECT_EQ(Manager()->RefreshAll(), E_ACCESSDENIED);
    EXPECT_TRUE(Manager()->IsRefreshIdle());
    EnumerateAndWait();

    RunPass();
    EXPECT_EQ(Listing(), L"a\n");
}

TEST_F(RefreshPassFailure, HidesNoDeviceFromTheNextPass)
{
    for (const char* call : {"Collection.Next", "Item.SetGuidProperty"})
    {
        InstallDevices({Device(L"a")});
        StartQuietly();
        // The call fails once, so the first pass loses the device and the second can find it. A
        // device noted as known in spite of the failure would be passed over and stay hidden.
        Calls().Fail(call, E_FAIL, 1);
        LoadTree();
        EXPECT_EQ(Listing(), L"") << call;
        RunPass();
        EXPECT_EQ(Listing(), L"a\n") << call;
        Exit();
    }
}

TEST_F(RefreshPassFailure, WithoutAFrameworkThereAreNoChildren)
{
    InstallDevices({Device(L"a")});
    // Set before the module starts, so that no framework is ever obtained. Then not even the
    // network folder is listed.
    Calls().Fail("Framework.Instantiate");
    StartQuietly();

    EXPECT_EQ(EnumerateAndWait(S_FALSE), 0U);
    EXPECT_TRUE(Manager()->IsRefreshIdle());
    EXPECT_FALSE(Query<ISysDiscovery>(Devices()));
}

TEST_F(RefreshPassFailure, AFailedConnectionIsRepeatedOnceAndThenWaitsForARefresh)
{
    InstallDevices({Device(L"a")});
    // The two failures use up the first attempt and its repetition. A third would succeed, but the
    // later pass does not make one, so the count stays at 2 until the refresh.
    Calls().Fail("Framework.Connect", E_FAIL, 2);
    Calls().Fail("Framework.RegisterNotifications", E_FAIL, 1);
    StartQuietly();
    LoadTree();
    RunPass();
    EXPECT_EQ(Listing(), L"");
    EXPECT_EQ(Calls().Count("Framework.Connect"), 2U);
    EXPECT_EQ(Framework().Registrations(), 1U);

    Refresh(Devices());
    EXPECT_EQ(Listing(), L"a\n");
}

TEST_F(RefreshPassFailure, ExitEndsThePassAndItsWaitersWithoutWaitingForAnExpert)
{
    InstallDevices({Device(L"a")});
    StartQuietly();
    // Posted rather than invoked, so that the exit runs on the host's thread while that thread
    // waits in the enumeration, and the worker goes on into the hold.
    Calls().OnCall(Discovery, [this] { Host().Thread().Post([this] { Host().PrepareExit(); }); });
    // The hold is not released in this test, so the waiter and the pass must end without an answer
    // from the expert.
    Calls().Hold(Discovery);

    EnumerateAndWait(E_ABORT);
    PumpUntil([&] { return Manager()->IsRefreshIdle(); });
    EXPECT_EQ(Framework().Registrations(), 0U);
}

} // namespace
