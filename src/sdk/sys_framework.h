#pragma once

#include "sdk/sys_discovery.h"

namespace RenameFlags
{
inline constexpr UINT32 AllowNameInUse = 0x1;
inline constexpr UINT32 AllowReferences = 0x2;
inline constexpr UINT32 UpdateReferences = 0x4;
} // namespace RenameFlags

enum class DeleteMode : INT32
{
    Probe = -1, // deletes nothing; answers SysResult::HasDependents when there are any
    Device = 0,
    WithDependents = 1,
    KeepDependents = 2,
};

enum class DeviceResetMode : INT32
{
    Hardware = 0,
    SoftwareSettings = 1,
};

enum class SelfTestMode : INT32
{
    Basic = 0,
    Intermediate = 1,
    Full = 2,
};

// Any negative state means that an update or erase is running.
namespace FirmwareState
{
inline constexpr INT32 Running = -1;
inline constexpr INT32 Done = 0;
inline constexpr INT32 Idle = 2;
inline constexpr INT32 PendingRestart = 3;
inline constexpr INT32 PendingUserAction = 4;
inline constexpr INT32 Failed = 5;
} // namespace FirmwareState

ZX_INTERFACE(IzxSysBinaryImage, IUnknown, "{28C277A2-23A7-4756-912C-39F9F5A5D56F}")
{
    STDMETHOD(GetSize)(UINT32* size) noexcept = 0;
    // The bytes live as long as the image.
    STDMETHOD(GetData)(const BYTE** data) noexcept = 0;
};

ZX_INTERFACE(IzxSysBinaryImage2, IzxSysBinaryImage, "{53381F13-0F3D-457B-B73D-F83CE4AB1F16}")
{
    STDMETHOD(GetOptionalInfo)(void** info) noexcept = 0;
};

// A detail is a text for the user, and may also come with a failure.
ZX_INTERFACE(ISysFramework, ISysDiscovery, "{1AA54089-6E10-4A5B-870D-B28424FC374B}")
{
    STDMETHOD(Rename)
    (const wchar_t* itemKey, const wchar_t* name, UINT32 flags, UINT32 reserved1, UINT32 reserved2,
     BSTR* newKey) noexcept = 0;
    // Reads the attributes from the device into the item.
    STDMETHOD(RefreshItemProperties)(ISysItem* item, UINT32 count, const AttributeId* ids,
                                     UINT32 reserved) noexcept = 0;
    // An empty change set. Whoever fills it names the device by writing attr::ItemKey.
    STDMETHOD(CreateChangeSet)(ISysItem** changes) noexcept = 0;
    // Takes a change set or an edit copy.
    STDMETHOD(CommitChanges)
    (ISysItem* changes, UINT32 reserved, BOOL hasPassword, BOOL* restart, BSTR* detail) noexcept = 0;
    STDMETHOD(DeleteItem)(const wchar_t* itemKey, DeleteMode mode, BOOL* refreshWanted, BSTR* detail) noexcept = 0;

    // The ticket goes into the one call that starts the operation. That call answers S_OK while the operation goes on,
    // and S_FALSE when there was nothing to do.
    STDMETHOD(BeginFirmwareOperation)
    (const wchar_t* itemKey, BOOL exclusive, UINT32 imageSize, BSTR* ticket) noexcept = 0;
    STDMETHOD(UpdateFirmwareFromImage)
    (const wchar_t* itemKey, const wchar_t* ticket, UINT32 options, const wchar_t* imageName,
     IzxSysBinaryImage* image) noexcept = 0;
    STDMETHOD(UpdateFirmware)
    (const wchar_t* itemKey, const wchar_t* ticket, UINT32 options, const wchar_t* version) noexcept = 0;
    STDMETHOD(EraseFirmware)(const wchar_t* itemKey, const wchar_t* ticket) noexcept = 0;
    // The progress (per cent) and the detail are optional. E_NOTIMPL: the device has no firmware to update.
    STDMETHOD(QueryFirmwareStatus)(const wchar_t* itemKey, INT32* state, INT32* progress, BSTR* detail) noexcept = 0;
};

// Answered by the framework object.
ZX_INTERFACE(ISysSession, IUnknown, "{3BD58052-1C96-4A1A-A223-0F5DDE1A17A0}")
{
    STDMETHOD(Reset)(const wchar_t* itemKey, DeviceResetMode mode, BOOL* refreshWanted, BSTR* detail) noexcept = 0;
    STDMETHOD(SelfTest)(const wchar_t* itemKey, SelfTestMode mode, BSTR* detail) noexcept = 0;
    STDMETHOD(SelfCalibrate)(const wchar_t* itemKey, BSTR* detail) noexcept = 0;
};

// Exported by qzsysapi.dll.
extern "C"
{
    HRESULT __cdecl qzsysInstantiateFramework2(BOOL forLocalSystem, UINT32 version, IUnknown** framework);
    void __cdecl qzsysInitDiagnosticsByValue(const wchar_t* logFolder, UINT32 reserved1, UINT32 severity,
                                             UINT32 targets, UINT32 reserved2);
}

inline constexpr UINT32 SysFrameworkVersion = 1;
