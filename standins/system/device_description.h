#pragma once

#include "sdk/sys_framework.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace standin
{

// The alternatives are in the order of PropertyType.
using AttributeValue = std::variant<bool, INT32, UINT32, double, GUID, std::wstring, SysTime>;
using Attributes = std::map<AttributeId, AttributeValue>;

struct FirmwareDescription
{
    std::optional<std::chrono::milliseconds> duration; // without one, it runs until SetFirmwareStatus ends it
    INT32 endState = FirmwareState::Done;
    std::wstring detail;
    std::optional<AttributeId> versionAttribute; // receives the installed version
};

// The text for the user that each operation gives when it succeeds.
struct OperationDetails
{
    std::wstring save;
    std::wstring reset;
    std::wstring selfTest;
    std::wstring selfCalibrate;
    std::wstring remove;
};

// What one expert knows of one device. Entries of a system that share a serial number are one device, and the first
// of them says how it behaves. The lists by expert (user name, object id, weight) are given at index 0.
struct DeviceDescription
{
    std::wstring expert;
    std::wstring id;
    Attributes attributes;

    bool idIsName = false;                // a rename changes the id, and with it the item key
    std::wstring referencedAs;            // the name by which other resources refer to the device
    std::vector<std::wstring> dependents; // ids
    std::wstring guardedBy;               // the remote system whose login this network device needs
    std::optional<std::wstring> calibrationPassword;
    std::vector<AttributeId> needPassword; // besides attr::Calibration
    std::vector<AttributeId> needRestart;
    bool refreshAfterReset = false;
    Attributes afterSelfCalibration;
    OperationDetails details;
    std::optional<FirmwareDescription> firmware;
};

} // namespace standin
