#include "framework/com/com_object.h"
#include "qz/pkw/osdep/shared_library.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/result_codes.h"
#include "standins/system/backends.h"
#include "sysitem/item_attributes.h"

#include <gmock/gmock.h>

#include <future>

namespace
{

using namespace standin;
using testing::ElementsAre;

// The tests lean on how these devices are tied together. u1 and n/1 share the value S1 and count
// as one device seen by two experts, while u2 has no attributes to match but depends on u1. The
// setting 0x2000000, which is Gain below, needs both the password and a restart.
constexpr char Rig[] = R"({
    "devices": [
        {"expert": "usb", "id": "u1", "attributes": {"0x1007000": "S1", "0x1006000": "Scope", "0x101F000": "Dev1"},
         "idIsName": true, "referencedAs": "Dev1", "dependents": ["u2"], "calibrationPassword": "secret",
         "needPassword": ["0x2000000"], "needRestart": ["0x2000000"],
         "firmware": {"manual": true, "versionAttribute": "0x2003000"}},
        {"expert": "net", "id": "n/1", "attributes": {"0x1007000": "S1", "0x1006000": "Host", "0x1025000": "scope"}},
        {"expert": "usb", "id": "u2"}],
    "remote": [{"name": "http://127.0.0.2", "devices": [{"expert": "usb", "id": "r1"}],
                "users": [{"name": "ann", "password": "pw", "permissions": ["SetSystemConfiguration"]}]}]})";

constexpr wchar_t ScopeKey[] = L"//localhost/usb/u1";
constexpr wchar_t Remote[] = L"http://127.0.0.2";
constexpr AttributeId Gain = 0x2000000;

class Listener : public IzxSysNotificationHandler, public CQZComRoot
{
public:
    static InterfaceMap<Listener> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<Listener, IzxSysNotificationHandler>();
    }

    STDMETHODIMP OnSysNotification(void*, NotificationKind kind, IEnumString* names) noexcept override
    {
        // No lock guards the two fields. They are written on the framework's thread, and the test
        // reads them only after WaitUntilQuiet.
        thread = ::GetCurrentThreadId();
        // Takes one name at a time until the enumerator has no more, and notes each with its kind
        // in front, as in "1 //localhost/usb/u3".
        for (TaskMemPtr<wchar_t> name; names->Next(1, name.Put(), nullptr) == S_OK;)
            heard.push_back(std::to_wstring(static_cast<UINT32>(kind)) + L' ' + name.Get());
        return S_OK;
    }

    DWORD thread = 0;
    std::vector<std::wstring> heard;
};

class FrameworkStandin : public testing::Test
{
protected:
    void SetUp() override
    {
        const qz::pkw::osdep::SharedLibrary library(L"qzsysapi.dll");
        CqzComPtr<IUnknown> object;
        library.GetFunction<decltype(&qzsysInstantiateFramework2)>("qzsysInstantiateFramework2")(TRUE, 1, object.Put());
        framework = Query<ISysFramework>(object);
        ASSERT_TRUE(framework);
    }

    void TearDown() override
    {
        // The fixture's own pointer has to go first, or the framework itself would be counted as
        // alive.
        framework.Reset();
        EXPECT_EQ(control.LiveObjects(), 0u);
    }

    CqzComPtr<ISysItem> Resolve(const wchar_t* key)
    {
        CqzComPtr<ISysItem> item;
        EXPECT_EQ(framework->Resolve(key, item.Put()), S_OK);
        return item;
    }

    CqzComPtr<ISysItemCollection> Discover(const wchar_t* path)
    {
        CqzComPtr<ISysItemEnumerator> items;
        // Throws instead of recording a failure, so that a call made through std::async hands its
        // error on to whoever gets the future.
        ThrowIfFailed(framework->FindItems(path, items.Put()));
        CqzComPtr<ISysItemCollection> collection = Query<ISysItemCollection>(items);
        collection->SetOption(ISysItemCollection::MatchDevices);
        return collection;
    }

    static std::wstring Text(const CqzComPtr<ISysItem>& item, AttributeId id)
    {
        // Stands for an attribute that is missing and also for one whose reading failed, which the
        // last test relies on.
        return ItemAttributes(item.Get()).String(id).value_or(L"(none)").Data();
    }

    // The order matters: control refers into backends, and framework, declared last, is destroyed
    // first.
    Backends backends{ParseSystem(Rig)};
    FrameworkControl& control = backends.Framework();
    CqzComPtr<ISysFramework> framework;
};

TEST_F(FrameworkStandin, MergesTheExpertsOfADeviceInAFixedOrderAndWithdrawsThem)
{
    // The collection knows the device only by its net expert, and the report brings the same
    // device as usb sees it.
    const auto known = Discover(L"//localhost/net");
    const auto report = Resolve(ScopeKey);
    CqzComPtr<ISysItem> entry;
    BOOL grew = FALSE;
    EXPECT_EQ(known->Find(Resolve(L"//localhost/usb/u2").Get(), &grew, entry.Put()), SysResult::ItemNotFound);
    ASSERT_EQ(known->Find(report.Get(), &grew, entry.Put()), S_OK);
    // The entry can still gain the usb expert. Once that is merged, the same search answers FALSE.
    EXPECT_TRUE(grew);

    // A mark that only the entry has, to show that a merge keeps what the report does not mention.
    entry->SetGuidProperty(attr::DeviceKey, CategoryId::Root);
    ASSERT_EQ(known->Merge(report.Get(), entry.Get(), MergeMode::FirstReport, TRUE), S_OK);
    // usb comes first although net was there before it, and the slash in n/1 is escaped within the
    // key. Both experts have a display name, and that of the first one wins.
    EXPECT_EQ(Text(entry, attr::ItemKey), L"//localhost/usb,net/u1,n%2F1");
    EXPECT_EQ(Text(entry, attr::ExpertValue + 1), L"n/1");
    EXPECT_EQ(Text(entry, attr::DisplayName), L"Scope");
    EXPECT_EQ(Text(entry, attr::HostName), L"scope");
    EXPECT_TRUE(ItemAttributes(entry.Get()).Guid(attr::DeviceKey) == CategoryId::Root);
    EXPECT_EQ(ItemAttributes(Resolve(Text(entry, attr::ItemKey).c_str()).Get()).I32(attr::ExpertCount), 2);

    CqzComPtr<ISysItem> same;
    EXPECT_EQ(known->FindByName(ScopeKey, same.Put()), S_OK);
    EXPECT_EQ(same, entry);
    EXPECT_EQ(known->Find(report.Get(), &grew, same.Put()), S_OK);
    EXPECT_FALSE(grew);

    const wchar_t* experts[] = {L"usb", L"net"};
    BOOL gone = TRUE;
    EXPECT_EQ(known->WithdrawExperts(entry.Get(), 1, &experts[0], &gone), S_OK);
    EXPECT_FALSE(gone);
    // With usb gone, the name falls back to the one that net gave. The entry counts as gone only
    // when its last expert is withdrawn.
    EXPECT_EQ(Text(entry, attr::DisplayName), L"Host");
    EXPECT_EQ(known->WithdrawExperts(entry.Get(), 1, &experts[1], &gone), S_OK);
    EXPECT_TRUE(gone);
    EXPECT_EQ(known->Remove(entry.Get()), S_OK);
    EXPECT_EQ(known->Find(report.Get(), nullptr, same.Put()), SysResult::ItemNotFound);
}

TEST_F(FrameworkStandin, NotifiesFromItsOwnThreadWhileItemsStaySnapshots)
{
    const auto listener = CreateComObject<Listener>();
    const auto item = Resolve(ScopeKey);
    ASSERT_EQ(framework->RegisterNotifications(L"//localhost", listener.Get(), nullptr), S_OK);

    control.Plug(ParseDevice(R"({"expert": "usb", "id": "u3"})"));
    control.Change({L"usb", L"u1"}, {{attr::DisplayName, L"Meter"}, {attr::Family, L"new"}});
    // This device is on the remote system, while the listener asked for the local one, so four
    // changes make three notifications.
    control.Unplug({L"usb", L"r1", Remote});
    control.Unplug({L"usb", L"u2"});
    control.WaitUntilQuiet();
    EXPECT_THAT(listener->heard,
                ElementsAre(L"1 //localhost/usb/u3", L"3 //localhost/usb/u1", L"2 //localhost/usb/u2"));
    EXPECT_NE(listener->thread, ::GetCurrentThreadId());

    EXPECT_EQ(Text(item, attr::DisplayName), L"Scope");
    // Only the display name is asked for, so the family, changed in the same step, stays unknown
    // to the item.
    EXPECT_EQ(framework->RefreshItemProperties(item.Get(), 1, &attr::DisplayName, 0), S_OK);
    EXPECT_EQ(Text(item, attr::DisplayName), L"Meter");
    EXPECT_EQ(Text(item, attr::Family), L"(none)");
}

TEST_F(FrameworkStandin, CommitsAProtectedSettingOnlyWithThePassword)
{
    CqzComPtr<ISysItem> copy;
    // Edits stay in the copy until they are committed, so the refused commit leaves the device
    // without a gain.
    Resolve(ScopeKey)->CreateEditCopy(copy.Put());
    copy->SetDoubleProperty(Gain, 2.5);
    copy->SetStringProperty(attr::CalibrationPassword, L"guess");
    BOOL restart = FALSE;
    EXPECT_EQ(framework->CommitChanges(copy.Get(), 0, TRUE, &restart, nullptr), SysResult::PasswordRequired);
    EXPECT_FALSE(control.Device({L"usb", L"u1"})->description.attributes.contains(Gain));

    copy->SetStringProperty(attr::CalibrationPassword, L"secret");
    EXPECT_EQ(framework->CommitChanges(copy.Get(), 0, TRUE, &restart, nullptr), S_OK);
    EXPECT_TRUE(restart);
    EXPECT_EQ(ItemAttributes(Resolve(ScopeKey).Get()).F64(Gain), 2.5);
    // The password serves the commit alone and cannot be read back from the item.
    EXPECT_EQ(Text(Resolve(ScopeKey), attr::CalibrationPassword), L"(none)");
}

TEST_F(FrameworkStandin, AsksItsQuestionsBeforeARenameOrDelete)
{
    BstrHolder key;
    // Names are compared without regard to case, so "U2" collides with u2.
    EXPECT_EQ(framework->Rename(ScopeKey, L"U2", 0, 0, 0, key.Put()), SysResult::NameInUse);
    EXPECT_EQ(framework->Rename(ScopeKey, L"Dev2", 0, 0, 0, key.Put()), SysResult::HasDependents);
    ASSERT_EQ(framework->Rename(ScopeKey, L"Dev2", RenameFlags::AllowReferences, 0, 0, key.Put()), S_OK);
    // The id of this device is its name, so a rename changes its key, and the calls below must use
    // the new one.
    EXPECT_EQ(key.View(), L"//localhost/usb/Dev2");

    BOOL refresh = FALSE;
    // A probe only reports what stands in the way, and the device is still there for the real
    // delete.
    EXPECT_EQ(framework->DeleteItem(key.Get(), DeleteMode::Probe, nullptr, nullptr), SysResult::HasDependents);
    EXPECT_EQ(framework->DeleteItem(key.Get(), DeleteMode::WithDependents, &refresh, nullptr), S_OK);
    EXPECT_TRUE(refresh);
    // Besides u2, the delete has also taken n/1, the other expert's view of the same device.
    EXPECT_TRUE(control.Devices().empty());
}

TEST_F(FrameworkStandin, InstallsFirmwareOnlyWhenTheOperationSucceeds)
{
    const DeviceName scope{L"usb", L"u1"};
    // The failure comes first, while no version is set yet. After a success, "2.0" would be there
    // already and prove nothing.
    for (const INT32 ending : {FirmwareState::Failed, FirmwareState::Done})
    {
        BstrHolder ticket;
        INT32 state = 0;
        ASSERT_EQ(framework->BeginFirmwareOperation(ScopeKey, TRUE, 0, ticket.Put()), S_OK);
        ASSERT_EQ(framework->UpdateFirmware(ScopeKey, ticket.Get(), 0, L"2.0"), S_OK);
        EXPECT_EQ(framework->QueryFirmwareStatus(ScopeKey, &state, nullptr, nullptr), S_OK);
        EXPECT_EQ(state, FirmwareState::Running);

        const bool succeeds = ending == FirmwareState::Done;
        control.SetFirmwareStatus(scope, ending);
        EXPECT_EQ(framework->QueryFirmwareStatus(ScopeKey, &state, nullptr, nullptr), succeeds ? S_OK : E_FAIL);
        EXPECT_EQ(Text(Resolve(ScopeKey), 0x2003000), succeeds ? L"2.0" : L"(none)");
        // The query above has already told how the operation ended, and that is told once. From
        // then on the state is idle.
        framework->QueryFirmwareStatus(ScopeKey, &state, nullptr, nullptr);
        EXPECT_EQ(state, FirmwareState::Idle);
    }
}

TEST_F(FrameworkStandin, NeedsALoginAndAConnectionForARemoteSystem)
{
    constexpr wchar_t Key[] = L"http://127.0.0.2/usb/r1";
    const auto session = Query<ISysSession>(framework);
    EXPECT_EQ(session->SelfTest(Key, SelfTestMode::Basic, nullptr), SysResult::PermissionDenied);
    // Unlike device names, passwords must match in case.
    EXPECT_FALSE(control.LogIn(Remote, L"ann", L"PW"));
    EXPECT_TRUE(control.LogIn(Remote, L"ann", L"pw"));
    EXPECT_EQ(session->SelfTest(Key, SelfTestMode::Basic, nullptr), S_OK);

    CqzComPtr<ISysExpertEnumerator> experts;
    EXPECT_EQ(framework->Connect(L"//http://127.0.0.2", experts.Put()), S_OK);
    control.SetReachable(Remote, false);
    EXPECT_TRUE(FAILED(framework->Connect(L"//http://127.0.0.2", experts.Put())));
}

TEST_F(FrameworkStandin, HoldsAndFailsTheCallsThatTheScriptChooses)
{
    CallScript& calls = Backends::Calls();
    // The pattern fits a call by its name and a part of its argument, so the search below usb
    // passes while the one below net is held.
    const CallPattern slow("Framework.FindItems", L"/net");
    calls.Hold(slow);
    auto held = std::async(std::launch::async, [&] { return Discover(L"//localhost/net"); });
    // Returns once the other thread has reached the held call. Without this wait, the time-out
    // below might only mean that the thread had not begun.
    EXPECT_TRUE(calls.WaitFor(slow));
    EXPECT_TRUE(Discover(L"//localhost/usb"));
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    calls.Release(slow);
    EXPECT_TRUE(held.get());

    // Counted from here, Resolve is the first call and the first reading of the name is the
    // second, so that one fails and the next succeeds.
    calls.FailNth(2);
    const auto item = Resolve(ScopeKey);
    EXPECT_EQ(Text(item, attr::DisplayName), L"(none)");
    EXPECT_EQ(Text(item, attr::DisplayName), L"Scope");
    EXPECT_EQ(calls.InjectedFailures(), 1u);
}

} // namespace
