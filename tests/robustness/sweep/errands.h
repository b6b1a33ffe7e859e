#pragma once

#include "tests/support/host/device_item_fixture.h"

#include <span>

namespace zx::test
{

class ErrandTest;

// Something that a user has the module do.
struct Errand
{
    const char* name;

    // Sets a host up.
    void (ErrandTest::*start)();

    // Brings that host to where the errand begins, as often as it is asked. Without it each run needs a new host.
    void (ErrandTest::*prepare)();

    // The only part that is sabotaged. Answers whether the user was told of a success, and may throw for a no.
    bool (ErrandTest::*run)();

    // Whether what the errand is for has come about.
    bool (ErrandTest::*isDone)();

    // Whether a failure promises that nothing has changed.
    bool isAtomic = false;
};

class ErrandTest : public DeviceItemTest
{
public:
    static std::span<const Errand> Errands();

protected:
    // Neither the device nor its views take an operation for running.
    void ExpectNoOperation();

    // Waits for ever on a lock that was left held, since the notification thread and the UI thread both need it.
    void ChangeEveryDevice();

    // Exits, and forgets what was recorded.
    void Finish();

    // Whether the errand has left a module to ask.
    bool IsRunning() const noexcept { return m_running; }

private:
    void InstallSystem();
    void StartSystem();
    void ListLocalDevice();
    void ListRemoteDevice();
    void OpenLocalDevice();
    void StartBench();
    void EditSettings();
    void RestoreName();
    void WriteFirmware();
    void RestoreDevice();
    void ForgetDefinition();

    bool StartUp();
    bool ListDevices();
    bool FetchDefinition();
    bool SaveSettings();
    bool RenameDevice();
    bool UpdateFirmware();
    bool DeleteDevice();
    bool ShutDown();

    bool ServesItsTree();
    bool HasEveryItemAfterRefresh();
    bool HasEveryItem();
    bool HasWholeDefinition();
    bool HasNewSettings();
    bool HasNewName();
    bool HasNewFirmware();
    bool IsDeleted();
    bool LeftNothing();

    bool WasReportedDone(DeviceOperation operation) const;

    const TempFolder m_folder;
    bool m_running = false;
    standin::DeviceDescription m_newDevice;
    std::string m_firmware;
    std::wstring m_firmwareFile;
    std::wstring m_definition;
    std::vector<std::string> m_leaks;
};

} // namespace zx::test
