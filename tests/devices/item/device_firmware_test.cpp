/*
 * Runs firmware updates and erasures on a device and checks the sequence of started and ended
 * steps that its views are told. A start hands the work to the framework, after which polling
 * reads the status and turns it into progress messages and a final step. The tests steer this by
 * setting the status, by failing single calls, or by calling Operation(), which itself sets off a
 * poll. WaitUntilIdle() must come before the steps are compared where the outcome arrives by
 * polling.
 */
#include "tests/support/host/device_item_fixture.h"

#include <numeric>

using namespace testing;
using namespace zx::test;
using enum DeviceOperation;

namespace
{

class DeviceFirmware : public DeviceItemTest
{
protected:
    // With this key the status moves only when the test sets it, so a test can hold an operation
    // halfway.
    static constexpr char Manual[] = R"("firmware": {"manual": true})";
    // With this key an operation completes without help from the test.
    static constexpr char Instant[] = R"("firmware": {"milliseconds": 0})";

    // Searches the messages recorded so far, so progress that arrived before the call counts too.
    // A view must be open to receive them, which is why the tests that use this call OpenDevice().
    void WaitForProgress(LPARAM percent)
    {
        PumpUntil([&] {
            return std::ranges::count(ViewMessages(MessageName::FirmwareStatusUpdated), percent, &ViewMessage::lParam);
        });
    }

    // A final state is always set with 100 percent. The wait lets the poll that reads it deliver
    // the last step.
    void Finish(INT32 state, const std::wstring& detail = {})
    {
        Framework().SetFirmwareStatus(Adc(), state, 100, detail);
        WaitUntilIdle();
    }

    const TempFolder m_folder;
};

} // namespace

TEST_F(DeviceFirmware, InstallsAFileByteForByteAndReportsProgress)
{
    std::string bytes(70001, '\0');
    // The values count up and wrap after 256, so each byte value occurs many times. The length
    // passes 65536, which would expose a 16-bit size or a single 64 KB block.
    std::iota(bytes.begin(), bytes.end(), '\0');
    // Line ends and 0x1A are what a file opened in text mode would change or stop at.
    bytes += "\r\n\x1A";

    OpenDevice({.keys = Manual});
    EXPECT_EQ(Uixml()->StartFirmwareUpdateFromFile(m_folder.Write(L"image.rev.bin", bytes).Data(), 5), S_OK);
    Framework().SetFirmwareStatus(Adc(), FirmwareState::Running, 40);
    WaitForProgress(40);
    // The device must not be reset while its firmware is being written.
    EXPECT_THAT(MenuOf(Device()), Contains(L"Reset (disabled)"));

    Finish(FirmwareState::Done, L"Version 2 is running.");
    EXPECT_THAT(Steps(),
                ElementsAre(Started(UpdatingFirmware), Ended(UpdatingFirmware, S_OK, L"Version 2 is running.")));
    // The flags 5 are passed on, and the name loses only its last extension: "image.rev.bin"
    // becomes "image.rev".
    EXPECT_THAT(Calls().Arguments("Framework.UpdateFirmwareFromImage"),
                ElementsAre(L"//localhost/sim/adc 5 image.rev"));
    EXPECT_TRUE(Framework().Device(Adc())->firmwareImage == std::vector<BYTE>(bytes.begin(), bytes.end()));
}

TEST_F(DeviceFirmware, NeverHandsOverAFileThatItCouldNotReadWhole)
{
    StartDevice({.keys = Instant});

    // Linux gives this file the size of a page, and yields a few bytes.
    const WideString readShort = L"Z:\\sys\\devices\\system\\cpu\\online";

    // An empty file, a missing one, a folder, and a file that yields less than its stated size.
    // All four must end alike.
    for (const WideString& path :
         {m_folder.Write(L"empty.bin", ""), m_folder.Path(L"missing.bin"), m_folder.Path(), readShort})
    {
        ClearRecords();
        EXPECT_EQ(Uixml()->StartFirmwareUpdateFromFile(path.Data(), 0), S_FALSE);
        // The operation is announced before the file is read, so the views get a start and an end
        // even though the framework is never asked.
        EXPECT_THAT(Steps(),
                    ElementsAre(Started(UpdatingFirmware), Ended(UpdatingFirmware, SysResult::ImageUnreadable)));
        EXPECT_EQ(Calls().Count("Framework.BeginFirmwareOperation"), 0U);
    }
}

TEST_F(DeviceFirmware, EndsAtOnceWhenThereIsNothingToDoOrTheStartFails)
{
    StartDevice({.keys = Instant});
    EXPECT_EQ(Uixml()->StartFirmwareUpdate(L"2.0", 0), S_OK);
    WaitUntilIdle();
    EXPECT_EQ(Framework().Device(Adc())->firmwareVersion, L"2.0");

    ClearRecords();
    // The device already has version 2.0. The update has nothing to do and ends with S_FALSE,
    // which is a success code and no error.
    EXPECT_EQ(Uixml()->StartFirmwareUpdate(L"2.0", 0), S_FALSE);
    Calls().Fail("Framework.EraseFirmware", E_UNEXPECTED);
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_FALSE);
    EXPECT_THAT(Steps(), ElementsAre(Started(UpdatingFirmware), Ended(UpdatingFirmware, S_FALSE),
                                     Started(ErasingFirmware), Ended(ErasingFirmware, E_UNEXPECTED)));
}

TEST_F(DeviceFirmware, EndsWhenItCannotPollAndPollsAgainLater)
{
    OpenDevice({.keys = Manual});
    // The erasure has begun, but the job that would watch it cannot be queued. The item gives up
    // with that error while the device goes on working.
    FailQueueJob(1, L"PollFirmwareStatus", E_OUTOFMEMORY);
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_FALSE);
    EXPECT_THAT(Steps(), ElementsAre(Started(ErasingFirmware), Ended(ErasingFirmware, E_OUTOFMEMORY)));

    // What still runs on the device is then found like another program's update.
    ClearRecords();
    // Called for its effect: it polls again. As the item has ended its own operation, it reports
    // the running one as an update, whatever it was.
    Operation();
    WaitForProgress(0);
    Finish(FirmwareState::Failed, L"The flash is worn.");
    EXPECT_THAT(Steps(),
                ElementsAre(Started(UpdatingFirmware), Ended(UpdatingFirmware, E_FAIL, L"The flash is worn.")));
}

TEST_F(DeviceFirmware, EndsWhenTheFrameworkHasNoStatusToGive)
{
    StartDevice({.keys = Manual});
    Calls().Fail("Framework.QueryFirmwareStatus", E_NOTIMPL);
    Operation();
    WaitUntilIdle();
    // Without an operation of its own, the item keeps a failed query to itself.
    EXPECT_THAT(Steps(), IsEmpty());

    // The start succeeds because the status is queried only afterwards. The error then appears in
    // the final step.
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_OK);
    WaitUntilIdle();
    EXPECT_THAT(Steps(), ElementsAre(Started(ErasingFirmware), Ended(ErasingFirmware, E_NOTIMPL)));
    EXPECT_EQ(Operation(), Idle);
}

TEST_F(DeviceFirmware, IsNotEndedByAStatusFromBeforeItsStart)
{
    OpenDevice({.keys = Manual});

    // No message is handled between the poll's read and the start.
    Calls().OnCall("Framework.BeginFirmwareOperation", [] { Calls().WaitFor("Framework.QueryFirmwareStatus"); });
    // This poll reads the status as it was before the erasure. The hook above holds the start back
    // until that read has happened, so the stale answer is handled after the start.
    Operation();
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_OK);
    Framework().SetFirmwareStatus(Adc(), FirmwareState::Running, 10);
    WaitForProgress(10);
    // Had the old status been taken for the new operation's, an end would already stand here.
    EXPECT_THAT(Steps(), ElementsAre(Started(ErasingFirmware)));

    Finish(FirmwareState::Done);
    EXPECT_THAT(Steps(), ElementsAre(Started(ErasingFirmware), Ended(ErasingFirmware)));
}

TEST_F(DeviceFirmware, TellsTheViewsWhenTheDeviceNoLongerWaitsForTheUser)
{
    StartDevice({.keys = Manual});
    Framework().SetFirmwareStatus(Adc(), FirmwareState::PendingUserAction, 100, L"Press the button.");
    // The status is set once and polled three times, yet there are two steps: a poll that brings
    // nothing new must not repeat one.
    for (int poll = 0; poll < 3; ++poll)
    {
        Operation();
        WaitUntilIdle();
    }
    EXPECT_THAT(Steps(), ElementsAre(Ended(UpdatingFirmware, S_OK, L"Press the button."), Ended(Idle, S_FALSE)));
}

TEST_F(DeviceFirmware, NeedsALoginOnARemoteSystem)
{
    StartDevice({.keys = Instant, .remote = true});
    Answer(L"Cancel");
    // Cancelling the login comes before the start, so the views hear of no operation at all.
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_FALSE);
    EXPECT_THAT(Steps(), IsEmpty());

    // The session ends after the operation has begun. The user also has a permission whose name ends in this one's.
    Calls().Fail("Framework.BeginFirmwareOperation", SysResult::PermissionDenied, 1);
    Answer(AdminLogin);
    Answer(L"Cancel");
    // Both answers are used up here: the login lets the operation begin, the denied call asks
    // again, and Cancel ends it. The next start needs no answer.
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_FALSE);
    EXPECT_EQ(Uixml()->StartFirmwareErase(), S_OK);
    WaitUntilIdle();
    EXPECT_THAT(Steps(), ElementsAre(Started(ErasingFirmware), Ended(ErasingFirmware, SysResult::Cancelled),
                                     Started(ErasingFirmware), Ended(ErasingFirmware)));
}

TEST_F(DeviceFirmware, DoesNotHoldUpTheExit)
{
    OpenDevice({.keys = Manual});
    Uixml()->StartFirmwareErase();
    // Progress of 0 shows that polling is under way, so the exit meets an operation that is still
    // running.
    WaitForProgress(0);
    Exit();
}
