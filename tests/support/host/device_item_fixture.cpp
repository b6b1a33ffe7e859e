#include "tests/support/host/device_item_fixture.h"

#include "standins/host/core/text.h"

namespace zx::test
{
namespace
{

constexpr char Binding[] = R"(<binding sysexpert="sim"/>)";

constexpr char Definition[] = R"(
    <group id="settings" caption="Settings">
      <property id="name" caption="Name" sysattr="16904192" type="string" writable="true"/>
      <property id="gain" caption="Gain" sysattr="50331648" type="int" writable="true"/>
      <property id="trim" caption="Trim" sysattr="50335744" type="int" writable="true"/>
      <command id="selfcal" caption="Calibrate"/>
    </group>
    <command id="Reset"/>
    <command id="selftest"/>)";

constexpr char UsualAttributes[] = R"(
    "0x1006000": "Voltage Input", "0x101F000": "Dev1", "0x1054000": true, "0x1072000": true,
    "0x3000000": {"i32": 1}, "0x3001000": {"i32": 0}, "0x3002000": {"i32": 0})";

constexpr char RemoteKeys[] = R"(
    "name": "http://127.0.0.2", "permissions": ["GetSystemConfiguration"],
    "users": [{"name": "admin", "password": "open sesame",
               "permissions": ["ResetFirmwareUpdate", "SetSystemConfiguration", "FirmwareUpdate"]},
              {"name": "guest", "password": "guest", "permissions": ["NeverSetSystemConfiguration"]}])";

std::string Further(const std::string& members)
{
    return members.empty() ? members : ", " + members;
}

bool IsRefresh(const Step& step)
{
    return step.operation == DeviceOperation::Refreshing;
}

} // namespace

void PrintTo(const Step& step, std::ostream* stream)
{
    *stream << "operation " << static_cast<int>(step.operation);
    if (step.result)
        *stream << " ended with 0x" << std::hex << *step.result << " \"" << standin::ToUtf8(step.detail) << '"';
    else
        *stream << " started";
}

void DeviceItemTest::InstallDevice(const DeviceSetup& setup)
{
    const std::string devices = R"("devices": [{"expert": "sim", "id": "adc", "attributes": {)" +
                                (UsualAttributes + Further(setup.attributes)) + '}' + Further(setup.keys) + '}' +
                                Further(setup.otherDevices) + ']';
    const std::wstring folder = setup.remote ? L"target/" : L"";
    m_system = setup.remote ? RemoteName : L"";
    const auto remote = [](const std::string& keys) { return R"("remote": [{)" + (RemoteKeys + Further(keys)) + "}]"; };
    const bool isGuarded = setup.keys.find("guardedBy") != std::string::npos;
    const std::string system =
        setup.remote ? remote(devices + R"(, "documents": "target")") : devices + Further(isGuarded ? remote({}) : "");
    Install('{' + system + Further(setup.systemKeys) + '}',
            {{folder + L"adc.binding.xml", Binding},
             {folder + L"adc.def.xml", "<item>" + (Definition + setup.definition) + "</item>"}});
}

void DeviceItemTest::Launch()
{
    StartModule();
    LoadTree();
    ClearRecords();
}

void DeviceItemTest::StartDevice(const DeviceSetup& setup)
{
    InstallDevice(setup);
    Launch();
}

void DeviceItemTest::OpenDevice(const DeviceSetup& setup)
{
    StartDevice(setup);
    Select(L"Voltage Input");
    ClearRecords();
}

void DeviceItemTest::Change(const standin::Attributes& values)
{
    ASSERT_TRUE(Framework().Change(Adc(), values));
    WaitUntilIdle();
}

DeviceOperation DeviceItemTest::Operation()
{
    DeviceOperation operation{};
    EXPECT_EQ(Uixml()->GetOperationState(&operation), S_OK);
    return operation;
}

HICON DeviceItemTest::Icon(IconKind kind)
{
    HICON icon = nullptr;
    Device()->ItemUI()->GetIcon(kind, &icon);
    return icon;
}

std::vector<Step> DeviceItemTest::AllSteps() const
{
    std::vector<Step> steps;
    for (const ViewMessage& message : ViewMessages())
    {
        if (message.name == MessageName::OperationStarted)
            steps.push_back(Started(message.operation));
        else if (message.name == MessageName::OperationCompleted)
            steps.push_back(Ended(message.operation, message.result, message.detail));
    }
    return steps;
}

std::vector<Step> DeviceItemTest::Steps() const
{
    std::vector<Step> steps = AllSteps();
    std::erase_if(steps, IsRefresh);
    return steps;
}

std::vector<Step> DeviceItemTest::Refreshes() const
{
    std::vector<Step> steps = AllSteps();
    std::erase_if(steps, std::not_fn(IsRefresh));
    return steps;
}

} // namespace zx::test
