#pragma once

#include <array>
#include <cstdint>

using AttributeId = std::uint32_t;

// The attributes of a system item. Entry i of a list ("[]") is the attribute's id plus i.
namespace attr
{
inline constexpr AttributeId ItemKey = 0x1000000;                // string: the path that the framework resolves
inline constexpr AttributeId IsDevice = 0x1001000;               // bool
inline constexpr AttributeId Kind = 0x1002000;                   // u32: DeviceKind
inline constexpr AttributeId DisplayName = 0x1006000;            // string
inline constexpr AttributeId SerialNumber = 0x1007000;           // string
inline constexpr AttributeId IsSoftware = 0x1008000;             // bool
inline constexpr AttributeId IsSimulated = 0x1009000;            // bool
inline constexpr AttributeId ParentLink = 0x100A000;             // string: the parent's ChildLink
inline constexpr AttributeId Position = 0x100B000;               // i32: the slot in the parent
inline constexpr AttributeId ExpertCount = 0x101C000;            // i32
inline constexpr AttributeId ExpertValue = 0x101D000;            // string[]: the item's id within each expert
inline constexpr AttributeId ExpertName = 0x101E000;             // string[]
inline constexpr AttributeId UserName = 0x101F000;               // string[], by expert
inline constexpr AttributeId ExpertObjectId = 0x1022000;         // GUID[], by expert
inline constexpr AttributeId Presence = 0x1024000;               // i32: 0 when the device is absent
inline constexpr AttributeId HostName = 0x1025000;               // string
inline constexpr AttributeId ChildKind = 0x1026000;              // u32: the DeviceKind of the item's children
inline constexpr AttributeId ChildLink = 0x1027000;              // string
inline constexpr AttributeId IsChassis = 0x1028000;              // bool
inline constexpr AttributeId ExpertWeight = 0x102A000;           // i32[]
inline constexpr AttributeId IpAddressCount = 0x102B000;         // u32
inline constexpr AttributeId IpAddress = 0x102C000;              // string[]
inline constexpr AttributeId ServiceCount = 0x1039000;           // i32
inline constexpr AttributeId Service = 0x103A000;                // u32[]: ServiceKind
inline constexpr AttributeId Family = 0x103C000;                 // string
inline constexpr AttributeId InterfaceRole = 0x1044000;          // u32: 1 for a bus controller
inline constexpr AttributeId PortName = 0x1049000;               // string
inline constexpr AttributeId CanRename = 0x1054000;              // bool
inline constexpr AttributeId CalibrationPassword = 0x106D000;    // string, in a change set only
inline constexpr AttributeId NewCalibrationPassword = 0x106E000; // string, in a change set only
inline constexpr AttributeId NameCheckMode = 0x106F000;          // i32
inline constexpr AttributeId IsConfigurable = 0x1071000;         // bool, of a network device
inline constexpr AttributeId CanDelete = 0x1072000;              // bool
inline constexpr AttributeId Status = 0x1073000;                 // u32: DeviceStatus bits
inline constexpr AttributeId ResetModes = 0x1085000;             // u32: bit (1 << mode) for each DeviceResetMode
inline constexpr AttributeId SelfTestModes = 0x1086000;          // u32: bit (1 << mode) for each SelfTestMode
inline constexpr AttributeId Alias = 0x2002000;                  // string
inline constexpr AttributeId DeviceKey = 0xD000000;              // GUID: written by the module, never by the framework
inline constexpr AttributeId MergeState = 0xD001000;             // the framework's; only ever reset
inline constexpr AttributeId PropertyText = 0xD107000;           // string[]
inline constexpr AttributeId PropertyTextCount = 0xD108000;      // u32
inline constexpr AttributeId PropertyTextNumber = 0xD12C000;     // u32

// What a self-calibration changes.
inline constexpr std::array<AttributeId, 7> Calibration = {0x1011000, 0x1012000, 0x1015000, 0x1016000,
                                                           0x1017000, 0x102D000, 0x102E000};

// The ids of two attributes lie at least this far apart, so no list is longer.
inline constexpr std::uint32_t MaxListLength = 0x1000;
} // namespace attr

// How a device is attached to its parent.
namespace DeviceKind
{
inline constexpr std::uint32_t BuiltIn = 0;
inline constexpr std::uint32_t Backplane = 1;
inline constexpr std::uint32_t Usb = 2;
inline constexpr std::uint32_t InstrumentBus = 3;
inline constexpr std::uint32_t Port = 5;
inline constexpr std::uint32_t Network = 6;
inline constexpr std::uint32_t RuggedModule = 7;
inline constexpr std::uint32_t CompactModule = 9;
inline constexpr std::uint32_t Conditioner = 10;
inline constexpr std::uint32_t Sensor = 12;
inline constexpr std::uint32_t Accessory = 13;
inline constexpr std::uint32_t PortHub = 14;
inline constexpr std::uint32_t ConditionerBlock = 15;
} // namespace DeviceKind

namespace ServiceKind
{
inline constexpr std::uint32_t Discovery = 0;
inline constexpr std::uint32_t RemoteConfiguration = 2;
inline constexpr std::uint32_t System = 4; // the item is the computer itself
inline constexpr std::uint32_t PropertyTexts = 5;
inline constexpr std::uint32_t TimeSource = 9;
} // namespace ServiceKind

namespace DeviceStatus
{
inline constexpr std::uint32_t WarningBits = 0xFF00;
inline constexpr std::uint32_t ErrorBits = 0xFF0000;
} // namespace DeviceStatus

// Any other value is strict too, but lets a device share its name with its own alias.
namespace NameCheck
{
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Strict = 1;
} // namespace NameCheck
