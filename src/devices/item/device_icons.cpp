#include "devices/item/device_icons.h"

#include "devices/manager/item_readers.h"
#include "framework/provider/resource_loaders.h"
#include "sdk/shared_resources.h"
#include "sysitem/item_attributes.h"

namespace
{

constexpr UINT32 BusControllerRole = 1;

// What most rows of the table ask, read once.
struct Traits
{
    explicit Traits(ISysItem* item)
        : attributes(item), kind(attributes.U32(attr::Kind).value_or(0)),
          childKind(attributes.U32(attr::ChildKind).value_or(0)),
          isComputer(HasIndexedPropertyValue(item, ServiceKind::System)),
          isTimeSource(HasIndexedPropertyValue(item, ServiceKind::TimeSource))
    {
    }

    bool Is(AttributeId flag) const noexcept { return attributes.Bool(flag).value_or(false); }
    WideString Text(AttributeId id) const { return attributes.String(id).value_or(WideString()); }

    ItemAttributes attributes;
    UINT32 kind;
    UINT32 childKind;
    bool isComputer;
    bool isTimeSource;
};

using Test = bool (*)(const Traits&);

template <UINT32... Kinds>
bool OfKind(const Traits& device)
{
    return ((device.kind == Kinds) || ...);
}

template <UINT32 Kind>
bool Holds(const Traits& device)
{
    return device.childKind == Kind;
}

template <AttributeId Flag>
bool Has(const Traits& device)
{
    return device.Is(Flag);
}

bool IsComputer(const Traits& device)
{
    return device.isComputer;
}

bool IsTimeSource(const Traits& device)
{
    return device.isTimeSource;
}

bool IsBusController(const Traits& device)
{
    return device.attributes.U32(attr::InterfaceRole) == BusControllerRole;
}

bool IsInChassis(const Traits& device)
{
    return device.attributes.I32(attr::Position) > 0 || device.Text(attr::DisplayName).Find(L"PXI") != WideString::npos;
}

bool IsBrixon(const Traits& device)
{
    return device.Text(attr::Family).View() == L"Brixon";
}

bool IsParallelPort(const Traits& device)
{
    return device.Text(attr::PortName).FindFirstOf(L"LPT") == 0;
}

bool Always(const Traits&)
{
    return true;
}

struct IconRule
{
    Test first;
    Test second;
    int icon;
    int simulatedIcon = icon;
};

using namespace SharedIcon;
namespace Kind = DeviceKind;

// The first row whose two tests hold gives the icon.
constexpr IconRule IconRules[] = {
    {IsComputer, OfKind<Kind::RuggedModule>, RuggedController},
    {IsComputer, OfKind<Kind::Backplane>, BackplaneController},
    {IsComputer, Always, System},
    {IsTimeSource, Always, TimeSource},
    {Holds<Kind::CompactModule>, Always, CompactChassis, SimulatedCompactChassis},
    {Holds<Kind::Conditioner>, Has<attr::IsChassis>, ConditionerChassis, SimulatedConditionerChassis},
    {Holds<Kind::RuggedModule>, Always, RuggedChassis},
    {Holds<Kind::Backplane>, Has<attr::IsChassis>, BackplaneChassis},
    {Holds<Kind::InstrumentBus>, Always, InstrumentBusInterface},
    {Holds<Kind::PortHub>, Always, SerialPort},
    {IsBusController, Always, BusController},
    {OfKind<Kind::Backplane>, IsInChassis, BackplaneModule, SimulatedBackplaneModule},
    {OfKind<Kind::Backplane>, Always, PlugInCard, SimulatedPlugInCard},
    {OfKind<Kind::Usb>, IsBrixon, BrixonUsbDevice},
    {OfKind<Kind::Usb>, Always, UsbDevice, SimulatedUsbDevice},
    {OfKind<Kind::Network>, IsBrixon, BrixonNetworkDevice},
    {OfKind<Kind::Network>, Always, NetworkDevice, SimulatedNetworkDevice},
    {OfKind<Kind::Port>, IsParallelPort, ParallelPort},
    {OfKind<Kind::Port>, Always, SerialPort},
    {OfKind<Kind::RuggedModule, Kind::CompactModule>, Always, CompactModule, SimulatedCompactModule},
    {OfKind<Kind::Conditioner, Kind::ConditionerBlock>, Always, Conditioner, SimulatedConditioner},
    {OfKind<Kind::InstrumentBus>, Always, Instrument},
    {OfKind<Kind::Sensor>, Always, Sensor},
    {OfKind<Kind::Accessory>, Always, Accessory, SimulatedAccessory},
    {Has<attr::IsSoftware>, Always, SoftwarePackage},
};

} // namespace

int ChooseDeviceIcon(ISysItem* item)
{
    const Traits device(item);
    for (const IconRule& rule : IconRules)
    {
        if (rule.first(device) && rule.second(device))
            return device.Is(attr::IsSimulated) ? rule.simulatedIcon : rule.icon;
    }
    return SharedIcon::Device;
}

int ChooseStateIcon(DeviceCondition condition) noexcept
{
    if (!condition.present || (condition.status & DeviceStatus::ErrorBits))
        return SharedIcon::ErrorOverlay;
    if (condition.nameConflict || (condition.status & DeviceStatus::WarningBits))
        return SharedIcon::WarningOverlay;
    return NoResource;
}
