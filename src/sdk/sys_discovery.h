#pragma once

#include "sdk/sys_item.h"

// An expert is a driver's source of devices. Several may report the same device, each with an item of its own.
ZX_INTERFACE(ISysExpert, IUnknown, "{C81D5E30-4FA6-49B7-8362-E9A0B7D41C5E}")
{
    STDMETHOD(GetName)(BSTR* name) noexcept = 0;
};

ZX_INTERFACE(ISysExpertEnumerator, IUnknown, "{BA92F6FB-D962-4720-B038-E73F03393AFF}")
{
    STDMETHOD(Next)(ULONG count, ISysExpert** experts, ULONG* fetched) noexcept = 0;
    STDMETHOD(Reset)() noexcept = 0;
    STDMETHOD(Clone)(ISysExpertEnumerator** clone) noexcept = 0;
};

// An enumerator is also the collection of its items, and the other way round.
ZX_INTERFACE(ISysItemEnumerator, IUnknown, "{218D5EFC-9E03-417E-9207-D1E9DB0CD87C}")
{
    STDMETHOD(Reset)() noexcept = 0;
    STDMETHOD(Next)(ULONG count, ISysItem** items, ULONG* fetched) noexcept = 0;
};

enum class MergeMode : UINT32
{
    FirstReport = 0, // the report replaces what the entry said
    Candidate = 1,   // joins two fresh reports
    FurtherReport = 3,
};

ZX_INTERFACE(ISysItemCollection, IUnknown, "{AEB83CB7-8FFD-4785-B0F6-472DE7950435}")
{
    // The option that makes a collection ready for Find.
    static constexpr UINT32 MatchDevices = 2;

    STDMETHOD(SetOption)(UINT32 option) noexcept = 0;
    // The entry that stands for the same device; fails without one. The optional flag tells whether the item lists an
    // expert that the entry lacks.
    STDMETHOD(Find)(ISysItem* item, BOOL* expertsGrew, ISysItem** entry) noexcept = 0;
    STDMETHOD(FindByName)(const wchar_t* name, ISysItem** entry) noexcept = 0;
    STDMETHOD(Combine)(ISysItem* item, ISysItem* entry, UINT32 reserved) noexcept = 0;
    STDMETHOD(Add)(ISysItem* item) noexcept = 0;
    // The entry keeps its attr::DeviceKey and the experts that the item does not list.
    STDMETHOD(Merge)(ISysItem* item, ISysItem* entry, MergeMode mode, BOOL isKnownEntry) noexcept = 0;
    STDMETHOD(Remove)(ISysItem* entry) noexcept = 0;
    // The out is false while other experts still report the entry.
    STDMETHOD(WithdrawExperts)(ISysItem* entry, UINT32 count, const wchar_t* const* experts, BOOL* gone) noexcept = 0;
};

enum class NotificationKind : UINT32
{
    Added = 1,
    Removed = 2,
    Changed = 3,
    Unregister = 4,
};

// Called on a thread of the framework.
ZX_INTERFACE(IzxSysNotificationHandler, IUnknown, "{3C565452-F242-4F35-A4AD-22AC69BD821B}")
{
    STDMETHOD(OnSysNotification)(void* context, NotificationKind kind, IEnumString* itemNames) noexcept = 0;
};

// A system path is "//" and the system's name.
ZX_INTERFACE(ISysDiscovery, IUnknown, "{9BD7E981-40FB-4E3F-BE55-DA5B41D61DB2}")
{
    STDMETHOD(SetTimeout)(const wchar_t* systemPath, UINT32 milliseconds) noexcept = 0;
    STDMETHOD(Connect)(const wchar_t* systemPath, ISysExpertEnumerator** experts) noexcept = 0;
    // The path is the system path, "/" and the expert's name.
    STDMETHOD(FindItems)(const wchar_t* expertPath, ISysItemEnumerator** items) noexcept = 0;
    // A framework object has one registration. A null path ends it, without waiting for a delivery that is under way.
    STDMETHOD(RegisterNotifications)
    (const wchar_t* systemPath, IzxSysNotificationHandler* handler, void* context) noexcept = 0;
    // A fresh item for an item key or moniker.
    STDMETHOD(Resolve)(const wchar_t* name, ISysItem** item) noexcept = 0;
};
