#pragma once

#include "sdk/device_item.h"
#include "sdk/result_codes.h"
#include "tests/support/host/settings_fixture.h"

namespace zx::test
{

// An operation message that the views were sent.
struct Step
{
    DeviceOperation operation;
    std::optional<HRESULT> result; // none when it started
    std::wstring detail;

    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* stream);

inline Step Started(DeviceOperation operation)
{
    return {operation, std::nullopt, {}};
}

inline Step Ended(DeviceOperation operation, HRESULT result = S_OK, std::wstring detail = {})
{
    return {operation, result, std::move(detail)};
}

// How a test's device differs from the usual one. The first three are members of JSON objects.
struct DeviceSetup
{
    std::string keys{};
    std::string attributes{};
    std::string otherDevices{};
    std::string definition{}; // elements that are added to its UIXML item
    std::string systemKeys{}; // members of the local system's JSON object

    // It is on RemoteName. There, and on a device that the system guards, only the user of AdminLogin may change
    // anything.
    bool remote = false;
};

// One device, "adc" of the expert "sim", which is shown as: Voltage Input "Dev1". Its definition has the three
// operations, and the properties "name", "gain" and "trim".
class DeviceItemTest : public SettingsTest
{
protected:
    static constexpr AttributeId Gain = 0x3000000;
    static constexpr AttributeId Trim = 0x3001000;
    static constexpr AttributeId Mode = 0x3002000;
    static constexpr wchar_t RemoteName[] = L"http://127.0.0.2";
    static constexpr wchar_t AdminLogin[] = L"admin|open sesame";

    void InstallDevice(const DeviceSetup& setup = {});

    // Each leaves the records empty. The second also shows the device's views.
    void StartDevice(const DeviceSetup& setup = {});
    void OpenDevice(const DeviceSetup& setup = {});
    void Launch(); // after InstallDevice

    standin::NodePtr Device() { return Item(L"Voltage Input"); }
    template <class I>
    CqzComPtr<I> DeviceAs()
    {
        return Query<I>(Device());
    }
    CqzComPtr<IzxUixmlItem> Uixml() { return DeviceAs<IzxUixmlItem>(); }

    standin::DeviceName Adc(const wchar_t* id = L"adc") const { return {L"sim", id, m_system}; }

    // What the hardware holds.
    template <class T>
    T Stored(AttributeId id, const wchar_t* device = L"adc")
    {
        return std::get<T>(Framework().Device(Adc(device)).value().description.attributes.at(id));
    }

    // Changes the hardware, and waits until the module has heard of it.
    void Change(const standin::Attributes& values);

    DeviceOperation Operation();
    HICON Icon(IconKind kind); // null when there is none

    // Since the records were cleared. The first leaves the refreshes out, which the second gives alone.
    std::vector<Step> Steps() const;
    std::vector<Step> Refreshes() const;

private:
    std::vector<Step> AllSteps() const;

    std::wstring m_system;
};

} // namespace zx::test
