/*
 * Lists the errands that the sweep puts to the module, and holds the steps that they are made of.
 * Start steps set up a host, prepare steps put back what an earlier run changed, run steps do the
 * work that is made to fail, and check steps look at the framework, the tree or a fetched text to
 * see what came of it. Run steps pass their findings to the checks through members such as
 * m_definition and m_leaks. The flag m_running tells the sweep whether there is still a module to
 * wait for and to ask.
 */
#include "tests/robustness/sweep/errands.h"

#include "qz/pkw/osdep/bstr_holder.h"

using namespace testing;

namespace zx::test
{
namespace
{

constexpr wchar_t NewName[] = L"Bench";
constexpr INT32 NewGain = 8;
constexpr INT32 NewTrim = 3;

const DeviceSetup LocalDevice{.keys = R"("idIsName": true, "firmware": {"milliseconds": 0})",
                              .otherDevices =
                                  R"({"expert": "sim", "id": "dac", "attributes": {"0x1006000": "Output"}})"};

// A second expert, so that a pass has jobs to wait for, and a category that comes from the store.
const DeviceSetup WholeSystem{
    .otherDevices = R"({"expert": "serial", "id": "com1", "attributes": {"0x1006000": "Serial Port"}})",
    .systemKeys = R"("store": {"objects": [{"category": "software", "name": "Driver", "version": "2.0"}]})"};

} // namespace

std::span<const Errand> ErrandTest::Errands()
{
    using T = ErrandTest;
    // The table stands inside a member function because the steps are private, and is static
    // because the sweep keeps references to its rows.
    static constexpr Errand Table[] = {
        {"Start", &T::InstallSystem, nullptr, &T::StartUp, &T::ServesItsTree},
        {"List", &T::StartSystem, nullptr, &T::ListDevices, &T::HasEveryItemAfterRefresh},
        {"LocalDefinition", &T::ListLocalDevice, nullptr, &T::FetchDefinition, &T::HasWholeDefinition},
        {"RemoteDefinition", &T::ListRemoteDevice, nullptr, &T::FetchDefinition, &T::HasWholeDefinition},
        {"Save", &T::StartBench, &T::EditSettings, &T::SaveSettings, &T::HasNewSettings, true},
        // A rename is followed by a commit, whose failure does not undo it.
        {"Rename", &T::StartBench, &T::RestoreName, &T::RenameDevice, &T::HasNewName},
        {"Firmware", &T::StartBench, &T::WriteFirmware, &T::UpdateFirmware, &T::HasNewFirmware},
        {"Delete", &T::StartBench, &T::RestoreDevice, &T::DeleteDevice, &T::IsDeleted, true},
        {"Exit", &T::OpenLocalDevice, nullptr, &T::ShutDown, &T::LeftNothing},
    };
    return Table;
}

// Preparing.

void ErrandTest::InstallSystem()
{
    InstallDevice(WholeSystem);
    WriteDocument(L"port.binding.xml", R"(<binding sysexpert="serial"/>)");
    WriteDocument(L"port.def.xml", "<item/>");
    Host().Installed().StartLocalLocator();
}

void ErrandTest::StartSystem()
{
    InstallSystem();
    StartUp();
}

void ErrandTest::ListLocalDevice()
{
    StartDevice(LocalDevice);
    // StartUp is not used on this path, so the flag is set here. Without it the sweep would skip
    // its waiting and its later checks.
    m_running = true;
}

void ErrandTest::ListRemoteDevice()
{
    StartDevice({.remote = true});
    m_running = true;
}

void ErrandTest::OpenLocalDevice()
{
    ListLocalDevice();
    Select(L"Voltage Input");
}

// The documents are read here, so that the first run in a host takes the same steps as the later ones.
void ErrandTest::StartBench()
{
    ListLocalDevice();
    MenuOf(Device());
    m_newDevice = Framework().Device(Adc()).value().description;
}

void ErrandTest::RestoreName()
{
    // Before the first run, and after a rename that failed, the old name is still in place and
    // there is nothing to undo.
    if (HasNewName())
    {
        EXPECT_EQ(Rename(Device(), L"adc"), S_OK);
    }
    ForgetDefinition();
}

// Each image is another, so that an earlier update does not pass for this one.
void ErrandTest::WriteFirmware()
{
    // The image grows by one character a run, so the third run writes "+++" and an image left by
    // the second cannot equal it.
    m_firmware += '+';
    m_firmwareFile = m_folder.Write(L"image.bin", m_firmware).View();
    Host().Selected().Replace(nullptr);
    ForgetDefinition();
}

void ErrandTest::RestoreDevice()
{
    Framework().Plug(m_newDevice);
    WaitUntilIdle();
    ForgetDefinition();
}

void ErrandTest::ForgetDefinition()
{
    DeviceAs<IzxBindable2>()->RefreshBinding();
}

void ErrandTest::EditSettings()
{
    // Both settings go back to 0 first, so a stored gain of 8 can only come from this run's save.
    Change({{Gain, 0}, {Trim, 0}});
    Select(L"Voltage Input");
    Edit(L"gain", std::to_wstring(NewGain));
    Edit(L"trim", std::to_wstring(NewTrim));
}

// Running.

bool ErrandTest::StartUp()
{
    Host().Start();
    // Set only after Start has returned. If that throws, the flag stays false and the sweep asks
    // nothing of the module.
    m_running = true;
    WaitUntilIdle();
    return true;
}

bool ErrandTest::ListDevices()
{
    LoadTree();
    return true;
}

bool ErrandTest::FetchDefinition()
{
    BstrHolder xml;
    const HRESULT result = Uixml()->GetDefinitionXml(xml.Put());
    // Taken over even when the call failed, so that the text of an earlier run is not checked in
    // its place.
    m_definition = xml.View();
    return SUCCEEDED(result);
}

bool ErrandTest::SaveSettings()
{
    Do(Device(), L"Save");
    return WasReportedDone(DeviceOperation::Saving);
}

bool ErrandTest::RenameDevice()
{
    return Rename(Device(), NewName) == S_OK || WasReportedDone(DeviceOperation::SavingSilently);
}

bool ErrandTest::UpdateFirmware()
{
    Uixml()->StartFirmwareUpdateFromFile(m_firmwareFile.c_str(), 0);
    WaitUntilIdle();
    return WasReportedDone(DeviceOperation::UpdatingFirmware);
}

bool ErrandTest::DeleteDevice()
{
    // A run that failed before the question came up leaves its "Yes" unused, and it must not pile
    // up with the new one.
    Front().DropAnswers();
    Answer(L"Yes");
    const HRESULT result = Host().Delete(*Device());
    WaitUntilIdle();
    return result == S_OK;
}

bool ErrandTest::ShutDown()
{
    // Cleared before the exit, so that nobody waits for the module even if stopping it throws.
    m_running = false;
    Host().ConfirmExit(true);
    m_leaks = Host().Stop();
    return true;
}

bool ErrandTest::WasReportedDone(DeviceOperation operation) const
{
    // The sweep clears the records before each run, so a success from an earlier run is not found
    // here.
    return std::ranges::count(Steps(), Ended(operation)) != 0;
}

// Checking.

// A module that could not get its framework goes on without devices.
bool ErrandTest::ServesItsTree()
{
    LoadTree();
    return Framework().LiveObjects() != 0 ? HasEveryItem() : HasItem(L"Driver");
}

// A listing has no result to tell. What it has missed, the next refresh must find.
bool ErrandTest::HasEveryItemAfterRefresh()
{
    LoadTree();
    Refresh(Host().Tree().Root()->node);
    return HasEveryItem();
}

bool ErrandTest::HasEveryItem()
{
    const bool shown = HasItem(L"Voltage Input \"Dev1\"") && HasItem(L"Serial Port") && HasItem(L"Driver");
    EXPECT_TRUE(shown) << TreeText();
    return shown;
}

bool ErrandTest::HasWholeDefinition()
{
    return Value(m_definition, AllOf(HasSubstr(L"\"name\""), HasSubstr(L"\"gain\""), HasSubstr(L"\"trim\""),
                                     HasSubstr(L"\"selftest\""), HasSubstr(L"</item>")));
}

bool ErrandTest::HasNewSettings()
{
    // Both edits must have landed or neither: 8 and 3 pass, as do 0 and 0, but 8 and 0 fail the
    // test.
    EXPECT_EQ(Stored<INT32>(Gain) == NewGain, Stored<INT32>(Trim) == NewTrim) << "half of the edits were saved";
    return Stored<INT32>(Gain) == NewGain;
}

bool ErrandTest::HasNewName()
{
    return Framework().Device(Adc(NewName)).has_value();
}

bool ErrandTest::HasNewFirmware()
{
    return std::ranges::equal(Framework().Device(Adc()).value().firmwareImage, m_firmware);
}

bool ErrandTest::IsDeleted()
{
    return !Framework().Device(Adc());
}

bool ErrandTest::LeftNothing()
{
    EXPECT_THAT(m_leaks, IsEmpty());
    return m_leaks.empty();
}

void ErrandTest::ExpectNoOperation()
{
    if (!HasItem(L"Voltage Input") || !Uixml())
        return;

    // A failed look-up can make the manager replace the device, and the views of the old one are gone.
    bool isShownAsRunning = false;
    for (const ViewMessage& message : ViewMessages())
    {
        // The last message about the present device decides, so a start that is followed by
        // another message for an operation no longer counts as running.
        if (message.item == Device()->Id() && message.operation != DeviceOperation::Idle)
            isShownAsRunning = message.name == MessageName::OperationStarted;
    }
    EXPECT_FALSE(isShownAsRunning);
    EXPECT_EQ(Operation(), DeviceOperation::Idle);
    WaitUntilIdle();
}

void ErrandTest::ChangeEveryDevice()
{
    for (const standin::DeviceName& device : Framework().Devices(Adc().system))
        Framework().Change(device, {{Mode, 1}});
    WaitUntilIdle();
    // After a delete there is no device left whose menu could be asked for.
    if (HasItem(L"Voltage Input"))
        MenuOf(Device());
}

void ErrandTest::Finish()
{
    Exit();
    Front().DropAnswers();
    ClearRecords();
    m_running = false;
}

} // namespace zx::test
