#pragma once

#include "sdk/attribute_ids.h"
#include "sdk/interface.h"

#include <array>

enum class PropertyType : UINT32
{
    None = 0,
    Bool = 1,
    Int32 = 2,
    UInt32 = 3,
    Double = 4,
    Guid = 5,
    String = 6,
    Time = 7,
};

// Seconds since 1904-01-01 UTC in 64.64 fixed point, least significant word first: the form of qz::pkw::AbsTime.
struct SysTime
{
    std::array<UINT32, 4> words;

    bool operator==(const SysTime&) const = default;
};

// Local time.
struct SysDateTime
{
    INT32 year;
    INT32 month;
    INT32 day;
    INT32 hour;
    INT32 minute;
    INT32 second;
};

// What GetPropertyStatus answers, besides failures.
namespace PropertyStatus
{
inline constexpr HRESULT HasValue = S_OK;
inline constexpr HRESULT NoValue = S_FALSE;
} // namespace PropertyStatus

ZX_INTERFACE(ISysPropertyIdEnumerator, IUnknown, "{92B7F0A4-6E13-4D8C-A5B9-C07D3418E26F}")
{
    STDMETHOD(Next)(ULONG count, AttributeId* ids, ULONG* fetched) noexcept = 0;
};

// A device as the system-configuration framework knows it. It may be called from any thread.
// Reading an attribute that has no value, or one of another type, fails.
ZX_INTERFACE(ISysItem, IUnknown, "{3E2F201D-CABE-466F-93AE-502244C18DDE}")
{
    STDMETHOD(GetPropertyType)(AttributeId id, PropertyType* type) noexcept = 0;
    STDMETHOD(GetBoolProperty)(AttributeId id, BOOL* value) noexcept = 0;
    STDMETHOD(GetInt32Property)(AttributeId id, INT32* value) noexcept = 0;
    STDMETHOD(GetUInt32Property)(AttributeId id, UINT32* value) noexcept = 0;
    STDMETHOD(GetDoubleProperty)(AttributeId id, double* value) noexcept = 0;
    STDMETHOD(GetGuidProperty)(AttributeId id, GUID* value) noexcept = 0;
    STDMETHOD(GetStringProperty)(AttributeId id, BSTR* value) noexcept = 0;
    STDMETHOD(GetDateTimeProperty)(AttributeId id, SysDateTime* value) noexcept = 0;
    STDMETHOD(SetBoolProperty)(AttributeId id, BOOL value) noexcept = 0;
    STDMETHOD(SetInt32Property)(AttributeId id, INT32 value) noexcept = 0;
    STDMETHOD(SetUInt32Property)(AttributeId id, UINT32 value) noexcept = 0;
    STDMETHOD(SetDoubleProperty)(AttributeId id, double value) noexcept = 0;
    STDMETHOD(SetGuidProperty)(AttributeId id, GUID value) noexcept = 0;
    STDMETHOD(SetStringProperty)(AttributeId id, const wchar_t* value) noexcept = 0;
    STDMETHOD(ResetProperty)(AttributeId id) noexcept = 0;
    // A copy whose changes reach the device when it is committed.
    STDMETHOD(CreateEditCopy)(ISysItem** copy) noexcept = 0;
    // The object to keep for this device beyond the collection that holds this one.
    STDMETHOD(GetKeeper)(ISysItem** keeper) noexcept = 0;
};

ZX_INTERFACE(ISysItemProperties, ISysItem, "{E275E061-297B-4463-A5F1-5D2D9D8F3898}")
{
    STDMETHOD(GetPropertyStatus)(AttributeId id) noexcept = 0;
    STDMETHOD(GetTimeProperty)(AttributeId id, SysTime* value) noexcept = 0;
    STDMETHOD(SetTimeProperty)(AttributeId id, const SysTime* value) noexcept = 0;
    // The attributes written since ClearModifiedFlags, as they are at the time of the call. A commit writes just these.
    STDMETHOD(EnumPropertyIds)(ISysPropertyIdEnumerator** ids) noexcept = 0;
    STDMETHOD(ClearModifiedFlags)() noexcept = 0;
};

ZX_INTERFACE(ISysItemProperties2, ISysItemProperties, "{9F3973B1-2DAD-4ED7-98E5-DF0BDA39414C}")
{
    // What QueryAttributeValue reports for an attribute that has not been written.
    static constexpr INT32 Unmodified = 1;

    STDMETHOD(QueryAttributeValue)(AttributeId id, INT32* value) noexcept = 0;
};

// Brackets several changes of an item.
ZX_INTERFACE(ISysItemUpdate, IUnknown, "{B122AAB9-2F03-4E75-A0D1-A0F7C7DF2838}")
{
    STDMETHOD(BeginUpdate)() noexcept = 0;
    STDMETHOD(EndUpdate)() noexcept = 0;
};
