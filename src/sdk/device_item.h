#pragma once

#include "sdk/attribute_ids.h"
#include "sdk/view_messages.h"

// What the host's Settings view knows of a device.
ZX_INTERFACE(IzxUixmlItem, IUnknown, "{77565372-30FE-4F2E-B9FC-89DE5F49A588}")
{
    // An edit copy of the system item.
    STDMETHOD(GetEditableItem)(IUnknown** item) noexcept = 0;
    STDMETHOD(GetPropertyTexts)(BSTR* texts) noexcept = 0;
    STDMETHOD(GetLoginValue)(INT32* value) noexcept = 0;
    STDMETHOD(GetOperationState)(DeviceOperation* operation) noexcept = 0;
    STDMETHOD(GetDefinitionXml)(BSTR* xml) noexcept = 0;
    STDMETHOD(SetUnsavedChangeCount)(UINT32 count) noexcept = 0;
    STDMETHOD(Reserved9)() noexcept = 0;
    // The object that the next save commits.
    STDMETHOD(GetChangeSet)(IUnknown** changes) noexcept = 0;
    STDMETHOD(SetPendingName)(const wchar_t* name) noexcept = 0;
    STDMETHOD(GetPermissions)(BSTR* permissions) noexcept = 0;
    STDMETHOD(StartFirmwareUpdate)(const wchar_t* version, UINT32 options) noexcept = 0;
    STDMETHOD(StartFirmwareUpdateFromFile)(const wchar_t* path, UINT32 options) noexcept = 0;
    STDMETHOD(StartFirmwareErase)() noexcept = 0;
    // Each out is optional.
    STDMETHOD(GetFirmwareStatus)(INT32* progress, BSTR* detail, INT32* state) noexcept = 0;
    STDMETHOD(ChangeCalibrationPassword)() noexcept = 0;
    STDMETHOD(GetVersion)(UINT32* version) noexcept = 0;
};

ZX_INTERFACE(IzxcDeviceUI, IUnknown, "{C43DB9AC-EB94-4B52-918F-D1A1B0093BEE}")
{
    STDMETHOD(GetDeviceDisplayName)(BSTR* name) noexcept = 0;
    STDMETHOD(GetDeviceUserName)(BSTR* name) noexcept = 0;
};

ZX_INTERFACE(IzxChildTableSink, IUnknown, "{68C4E1B9-0A7D-4532-9EF6-3B8D27A5C140}")
{
    STDMETHOD(SetCellText)(GUID child, AttributeId id, const wchar_t* text) noexcept = 0;
    STDMETHOD(SetCellInt32)(GUID child, AttributeId id, INT32 value) noexcept = 0;
};

ZX_INTERFACE(IzxcChildTableDataSource, IUnknown, "{9F25EB0D-57CD-4569-9C47-B0E2D304F7D1}")
{
    STDMETHOD(FillChildTable)(UINT32 count, const AttributeId* ids, IzxChildTableSink* sink) noexcept = 0;
    STDMETHOD(ShowChildItem)(GUID child) noexcept = 0;
};
