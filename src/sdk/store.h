#pragma once

#include "sdk/attribute_ids.h"
#include "sdk/interface.h"

#include <comcat.h>

// The host's configuration store. Its texts come in task memory.

namespace StoreAttr
{
inline constexpr AttributeId IsDisplayed = 0x5AC00009;           // i32
inline constexpr AttributeId IsTopLevel = 0x5AC0000E;            // i32
inline constexpr AttributeId Name = 0xB8C0000B;                  // string
inline constexpr AttributeId Version = 0xB8C00010;               // string
inline constexpr AttributeId Description = 0xB8C00011;           // string
inline constexpr AttributeId Path = 0xB8C00014;                  // string
inline constexpr AttributeId RouteeAttributes = 0xE2C0400F;      // u32 list: attributes that refer to routees
inline constexpr AttributeId DescriptionLocales = 0xE2C0401A;    // u32 list of LCIDs
inline constexpr AttributeId LocalizedDescriptions = 0xE2C08019; // string list, in the order of the locales
inline constexpr AttributeId Children = 0xEEC0000C;              // reference array
inline constexpr AttributeId Owners = 0xEEC001A4;                // reference array
} // namespace StoreAttr

// The class of each category's objects.
namespace StoreClass
{
inline constexpr GUID Data = "{02F40A90-12F0-4EBC-A16F-518ED4917252}"_guid;
inline constexpr GUID Device = "{70FF49DB-58AD-4728-BF1A-D4ABD5C7F8A8}"_guid;
inline constexpr GUID Historical = "{7924AAF6-8346-43D9-B17A-4D6E481638CA}"_guid;
inline constexpr GUID Ivi = "{5B21E4B0-5363-467D-A285-D7E9C0230311}"_guid;
inline constexpr GUID Quillet = "{F819863A-1003-450A-B040-5306A6BF0B22}"_guid;
inline constexpr GUID Scale = "{27C2E54F-C830-4EF8-814D-A8BE8E76F89B}"_guid;
inline constexpr GUID Software = "{05E3E629-ACC7-4A86-B73D-A7C0AEBCD94C}"_guid;
} // namespace StoreClass

// The flags of zxsGetConfiguration.
namespace StoreOpen
{
inline constexpr UINT32 Default = 0;
inline constexpr UINT32 ForBrowsing = 0x803;
inline constexpr UINT32 ForDiagnosis = 0x840; // also while a driver blocks the store
} // namespace StoreOpen

enum class StoreAttributeType : UINT32
{
    Unknown = 0,
    Reference = 5,
    ReferenceArray = 12,
};

ZX_INTERFACE(IzxsAttributeDefinition, IUnknown, "{5D03B7C1-E8F4-4A26-91BD-7A6E40F2D385}")
{
    STDMETHOD(GetType)(StoreAttributeType* type) noexcept = 0;
};

ZX_INTERFACE(IzxsClass, IUnknown, "{5D03B7C2-E8F4-4A26-91BD-7A6E40F2D385}")
{
    STDMETHOD(GetID)(GUID* id) noexcept = 0;
    // S_FALSE for a class without a base.
    STDMETHOD(GetBaseClass)(IzxsClass** base) noexcept = 0;
    STDMETHOD(GetAttributeDefinition)(AttributeId id, IzxsAttributeDefinition** definition) noexcept = 0;
};

ZX_INTERFACE(IzxsSystem, IUnknown, "{5D03B7C3-E8F4-4A26-91BD-7A6E40F2D385}")
{
    STDMETHOD(GetName)(wchar_t** name) noexcept = 0;
};

// A list is read twice: with capacity 0 for its count, then into the caller's buffer.
ZX_INTERFACE(IzxsObject, IUnknown, "{F43DF302-FF3D-11D2-BFF4-006097B78002}")
{
    STDMETHOD(GetID)(GUID* id) noexcept = 0;
    STDMETHOD(GetClass)(IzxsClass** objectClass) noexcept = 0;
    STDMETHOD(GetSystem)(IzxsSystem** system) noexcept = 0;
    // The storage that holds this object.
    STDMETHOD(GetStoreObject)(IUnknown** storage) noexcept = 0;
    // S_FALSE and null for an attribute without a value.
    STDMETHOD(GetStringAttribute)(AttributeId id, wchar_t** value) noexcept = 0;
    STDMETHOD(SetStringAttribute)(AttributeId id, const wchar_t* value) noexcept = 0;
    STDMETHOD(GetU32ListAttribute)(AttributeId id, UINT32 capacity, UINT32* values, UINT32* count) noexcept = 0;
    STDMETHOD(GetStringListAttribute)(AttributeId id, UINT32 capacity, wchar_t** values, UINT32* count) noexcept = 0;
    STDMETHOD(GetReference)(AttributeId id, IzxsObject** object) noexcept = 0;
    STDMETHOD(GetReferenceArray)(AttributeId id, UINT32 capacity, IzxsObject** objects, UINT32* count) noexcept = 0;
    STDMETHOD(RemoveFromReferenceArray)(AttributeId id, IzxsObject* object) noexcept = 0;
};

ZX_INTERFACE(IzxsStorage, IUnknown, "{F43DF304-FF3D-11D2-BFF4-006097B78002}")
{
    STDMETHOD(Commit)(UINT32 reserved1, UINT32 reserved2) noexcept = 0;
    STDMETHOD(Rollback)() noexcept = 0;
    STDMETHOD(RemoveObject)(GUID id, IUnknown** removed) noexcept = 0;
};

// Each condition asks for equality.
ZX_INTERFACE(IzxsObjectQuery, IUnknown, "{5D03B7C4-E8F4-4A26-91BD-7A6E40F2D385}")
{
    STDMETHOD(AddInt32Condition)(AttributeId id, INT32 value) noexcept = 0;
    STDMETHOD(AddUInt32Condition)(AttributeId id, UINT32 value) noexcept = 0;
    STDMETHOD(AddDoubleCondition)(AttributeId id, double value) noexcept = 0;
    STDMETHOD(AddStringCondition)(AttributeId id, const wchar_t* value) noexcept = 0;
};

ZX_INTERFACE(IzxsConfiguration, IzxsStorage, "{016A1C62-19F1-11D3-BFFD-006097B78002}")
{
    // A query for the objects of a category, named by its local CategoryId.
    STDMETHOD(CreateObjectQuery)
    (REFGUID category, BOOL withDerived, UINT32 reserved, IzxsObjectQuery** query) noexcept = 0;
    STDMETHOD(GetObject)(REFGUID id, IzxsObject** object) noexcept = 0;
    STDMETHOD(EnumObjects)(IzxsObjectQuery* query, IEnumGUID** ids) noexcept = 0;
    STDMETHOD(RunResourceExperts)(UINT32 reserved1, UINT32 reserved2) noexcept = 0;
    STDMETHOD(GetMachineName)(wchar_t** name) noexcept = 0;
};

// A configuration answers the interfaces below.

ZX_INTERFACE(IzxsObjectFinder, IUnknown, "{B83F43E3-9303-11D4-AA5D-005004D131EE}")
{
    STDMETHOD(FindObjects)(IzxsObjectQuery* query, IEnumUnknown** objects) noexcept = 0;
};

// A resource expert brings the objects of a class up to date.
ZX_INTERFACE(IzxsResourceExpertRunner, IUnknown, "{764991A6-C499-4885-9F68-8CCB37B202F2}")
{
    STDMETHOD(RunResourceExpertsForObjects)
    (UINT32 classCount, const GUID* classes, UINT32 reserved1, UINT32 reserved2) noexcept = 0;
};

ZX_INTERFACE(IzxsResourceExperts, IzxsResourceExpertRunner, "{511B5FCB-9A66-4126-BE92-D0C55876D272}")
{
    // The state in which experts of the old kind wait for IzxsConfiguration::RunResourceExperts.
    static constexpr UINT32 OldExpertsWaiting = 3;

    STDMETHOD(GetExpertState)(UINT32* state) noexcept = 0;
};

ZX_INTERFACE(IzxsErrorSource, IUnknown, "{35241B91-4741-488E-A95B-12186EF28268}")
{
    // The cause of the latest failure, or S_OK.
    STDMETHOD(GetLastError)() noexcept = 0;
};

ZX_INTERFACE(IzxsComponentInfo, IUnknown, "{9700D469-EB60-4A02-854B-E9921B82C4C4}")
{
    STDMETHOD(GetComponentNumber)(const wchar_t* component, UINT32* number) noexcept = 0;
};

ZX_INTERFACE(IzxsDriverInfo, IUnknown, "{ACD7EC8F-D018-44A5-8B17-F277BAF12D32}")
{
    // Free the name with zxsFree.
    STDMETHOD(GetTimedOutPlugin)(wchar_t** name) noexcept = 0;
};

extern "C"
{
    // Exported by zxs.dll. A null or empty system name is the local system.
    HRESULT __stdcall zxsInitialize(UINT32 reserved);
    HRESULT __stdcall zxsFinalize();
    HRESULT __stdcall zxsGetConfiguration(const wchar_t* systemName, UINT32 flags, IzxsConfiguration** configuration);

    // Exported by zxsutils.dll.
    void __cdecl zxsFree(void* block);
}
