/*
 * Checks the devices of a remote system while its connection goes and comes back. The tests
 * install devices under RemoteName, switch the connection between Lost and Available, and look at
 * the remote category's tree, at item keys and at the number of connection attempts. How often an
 * attempt is repeated depends on whether the system has just returned, so tests that count
 * attempts begin with StartWithTheSystemGone.
 */
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/device_item.h"
#include "sysitem/item_attributes.h"
#include "tests/devices/manager/manager_test.h"

using namespace zx::test;
using testing::HasSubstr;

namespace
{

class RemoteDevices : public ManagerTest
{
protected:
    // A first attempt and its repetitions: one at once, or eight a second apart just after the system returned.
    static constexpr std::size_t Attempts = 2;
    static constexpr std::size_t PatientAttempts = 9;

    NodePtr RemoteCategory() { return Category(CategoryId::RemoteDevices, RemoteName); }

    // The system has been listed and has gone, and nothing of that is on record.
    void StartWithTheSystemGone()
    {
        StartWith({Device(L"a")}, RemoteName);
        Remote().SetState(ConnectionState::Lost);
        // Waits first, so that calls still caused by the loss do not end up in the cleared
        // records.
        WaitUntilIdle();
        ClearRecords();
    }

    std::wstring Definition(std::wstring_view device)
    {
        BstrHolder xml;
        EXPECT_EQ(Query<IzxUixmlItem>(Item(device))->GetDefinitionXml(xml.Put()), S_OK);
        return std::wstring(xml.View());
    }
};

TEST_F(RemoteDevices, AreListedAgainWhenTheirSystemReturns)
{
    StartWith({Chassis(L"rack"), Module(L"card", L"rack", 1), NetworkDevice(L"far")}, RemoteName);
    const std::wstring listing = L"rack\n  1: card\nNetwork Devices\n  far\n";
    EXPECT_EQ(Below(RemoteCategory()), listing);
    EXPECT_EQ(Item(RemoteCategory(), L"Network Devices")->Id().instance, CategoryId::RemoteNetworkDevices);
    EXPECT_EQ(Listing(), L"");
    // Kept to show below that a device has the same id after its system has been away.
    const CQZIM card = Item(L"card")->Id();
    EXPECT_EQ(GetSystemName(card), RemoteName);
    EXPECT_THAT(Definition(L"card"), HasSubstr(L"main"));

    Remote().SetState(ConnectionState::Lost);
    EXPECT_EQ(Below(RemoteCategory()), L"");
    for (const auto enumerate : {&IzxItemUI5::EnumChildrenAsync, {&IzxItemUI5::EnumChildren}})
    {
        // A pointer that is not null, so that the check below proves that the call cleared it. It
        // is only compared, not followed.
        auto* children = reinterpret_cast<IEnumQZIM*>(this);
        EXPECT_EQ((*Query<IzxItemUI5>(RemoteCategory()).*enumerate)(&children), S_FALSE);
        EXPECT_EQ(children, nullptr);
    }

    // It comes back with other documents, and needs a moment before it takes connections.
    WriteDocument(L"target/any.def.xml", "<item><group id='upgraded'/></item>");
    // Two refusals are more than a single repetition would survive, so the listing below depends
    // on the patient attempts made after a return.
    Calls().Fail("Framework.Connect", E_FAIL, 2);
    Remote().AdvanceGeneration();
    Remote().SetState(ConnectionState::Available);
    EXPECT_EQ(Below(RemoteCategory()), listing);
    EXPECT_EQ(Item(L"card")->Id(), card);
    // The definition read before the loss must not be reused, since the document has changed with
    // the new generation.
    EXPECT_THAT(Definition(L"card"), HasSubstr(L"upgraded"));

    // This removal is announced and no pass is requested, so it shows that notifications arrive
    // again over the new connection.
    Framework().Unplug({L"sim", L"far", RemoteName});
    EXPECT_EQ(Below(RemoteCategory()), L"rack\n  1: card\n");
}

TEST_F(RemoteDevices, TakeTheNameOfTheirConnectionEvenBeforeTheFirstDiscovery)
{
    InstallDevices({Device(L"a")}, RemoteName);
    StartQuietly();
    // The category is made under another name than its connection has. The single Connect below
    // has to use the connection's name, though no pass has run before.
    const NodePtr category = Category(CategoryId::RemoteDevices, L"former-name");
    Remote().Adopt(*category);
    Remote().SetState(ConnectionState::Lost);
    Remote().SetState(ConnectionState::Available);

    CqzComPtr<IEnumQZIM> children;
    EXPECT_EQ(Query<IzxItemUI5>(category)->EnumChildren(children.Put()), S_OK);
    EXPECT_THAT(Calls().Arguments("Framework.Connect"), testing::ElementsAre(L"//"s + RemoteName));
}

TEST_F(RemoteDevices, TheirItemKeysFollowANewNameOfTheSystem)
{
    StartWith({Device(L"a")}, RemoteName);
    const auto item = Query<ISysItem>(Item(RemoteCategory(), L"a"));
    // Each key carries the system name left by the row before, so the rows only work in this
    // order. A new name with a scheme is used as it stands, and a plain one gets two slashes in
    // front. The part after the system name is kept, further slashes and commas included. A key
    // that does not begin with the system's name is left alone.
    const struct
    {
        const wchar_t* key;
        const wchar_t* newName;
        const wchar_t* newKey;
    } moves[] = {
        {L"http://127.0.0.2/sim/a", L"https://127.0.0.3:8443", L"https://127.0.0.3:8443/sim/a"},
        {L"https://127.0.0.3:8443/sim,usb/a,b", L"192.0.2.1", L"//192.0.2.1/sim,usb/a,b"},
        {L"//192.0.2.1/dev/1/2", L"192.0.2.20", L"//192.0.2.20/dev/1/2"},
        {L"no/moniker", RemoteName, L"no/moniker"},
    };

    // The pass that follows would write the keys anew.
    Calls().Hold({"Host.RunJob", L"RefreshAll"});
    for (const auto& [key, newName, newKey] : moves)
    {
        // The item is held by its own pointer, so it can still be read after the loss has emptied
        // the category.
        item->SetStringProperty(attr::ItemKey, key);
        Remote().SetState(ConnectionState::Lost);
        // The new name arrives between loss and return, so the keys have to be moved when the
        // system becomes available.
        Remote().ReportName(newName);
        Remote().SetState(ConnectionState::Available);
        EXPECT_EQ(ItemAttributes(item.Get()).String(attr::ItemKey).value().View(), newKey);
    }
}

TEST_F(RemoteDevices, ExitEndsTheWaitForASystemThatTakesNoConnection)
{
    StartWithTheSystemGone();
    Calls().Fail("Framework.Connect");
    Remote().SetState(ConnectionState::Available);
    // After one refusal the reconnection is in its series of repetitions, which is where the exit
    // should catch it.
    PumpUntilCalled("Framework.Connect");
    Host().PrepareExit();
    const std::size_t attempts = Calls().Count("Framework.Connect");

    PumpUntil([&] { return Host().Jobs().Pending() == 0; });
    // One attempt may already have been on its way when the exit began. Without the exit the count
    // would go on to nine.
    EXPECT_LE(Calls().Count("Framework.Connect"), attempts + 1);
    EXPECT_TRUE(Query<IzxcDeviceManager>(RemoteCategory())->IsRefreshIdle());
}

TEST_F(RemoteDevices, AnswerAnotherThreadWhileAReconnectionWaitsForTheirSystem)
{
    StartWithTheSystemGone();

    // The system refuses the host's workers, and takes this thread's connection at once.
    Calls().FailChosen([self = ::GetCurrentThreadId()](std::string_view name) {
        return name == "Framework.Connect" && ::GetCurrentThreadId() != self;
    });
    Remote().SetState(ConnectionState::Available);
    PumpUntilCalled("Framework.Connect");

    // The query makes this thread connect, which succeeds although the workers are still being
    // refused.
    EXPECT_TRUE(Query<ISysExpertEnumerator>(RemoteCategory()));
    const std::size_t attempts = Calls().Count("Framework.Connect");
    // Attempts must be left over at this point. Otherwise the unchanged count below would only
    // show that the reconnection had given up.
    EXPECT_LT(attempts, PatientAttempts);

    // The waiting reconnection takes that connection instead of asking again.
    EXPECT_EQ(Below(RemoteCategory()), L"a\n");
    EXPECT_EQ(Calls().Count("Framework.Connect"), attempts);
}

TEST_F(RemoteDevices, AreAskedForPatientlyOnlyJustAfterTheirSystemReturns)
{
    StartWithTheSystemGone();
    Calls().Fail("Framework.Connect");
    Remote().SetState(ConnectionState::Available);
    EXPECT_EQ(Below(RemoteCategory()), L"");
    // The failure has no limit, so the count shows where the manager stops by itself. The later
    // refresh adds to the same record: 9 and 2 make 11.
    EXPECT_EQ(Calls().Count("Framework.Connect"), PatientAttempts);

    Refresh(RemoteCategory());
    EXPECT_EQ(Below(RemoteCategory()), L"");
    EXPECT_EQ(Calls().Count("Framework.Connect"), PatientAttempts + Attempts);
}

} // namespace
