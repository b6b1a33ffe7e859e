#pragma once

#include "sdk/interface.h"

// The names of the registered window messages. All but the last three go to an item's view windows.
namespace MessageName
{
inline constexpr wchar_t RefreshViewWindows[] = L"QZ:ZVX:RefreshViewWindows";
inline constexpr wchar_t ViewApply[] = L"QZ:ZVX:ViewApply"; // write the edits into the item's change set
inline constexpr wchar_t ViewRevert[] = L"QZ:ZVX:ViewRevert";
inline constexpr wchar_t OperationStarted[] = L"QZ:ZVX:OperationStarted";     // wParam: DeviceOperation
inline constexpr wchar_t OperationCompleted[] = L"QZ:ZVX:OperationCompleted"; // lParam: OperationResult*
inline constexpr wchar_t PermissionsUpdated[] = L"QZ:ZVX:PermissionsUpdated";
inline constexpr wchar_t FirmwareStatusUpdated[] = L"QZ:ZVX:FirmwareStatusUpdated"; // wParam: state, lParam: progress
inline constexpr wchar_t SetModalDialog[] = L"QZ:ZVX:SetModalDialog";               // lParam: the dialog, or null
inline constexpr wchar_t CustomClose[] = L"QZ:ZVX:CustomClose";
inline constexpr wchar_t RootDispatchMsg[] = L"QZ:ZVX:RootDispatchMsg";
} // namespace MessageName

enum class DeviceOperation : INT32
{
    Idle = 0,
    Refreshing = 1,
    Saving = 2,
    Resetting = 3,
    SelfTesting = 4,
    SelfCalibrating = 5,
    UpdatingFirmware = 6,
    ErasingFirmware = 7,
    SavingSilently = 8,
};

// Valid only while the message is handled.
struct OperationResult
{
    DeviceOperation operation;
    HRESULT result;
    const wchar_t* detail; // may be null
};
