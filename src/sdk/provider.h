/*
 * Declares the plug-in's side of the contract: the object that names the item types it serves and
 * makes the item UIs for them. zxGetProvider hands out the basic IzxProvider, and the host reaches
 * the later links of the chain by QueryInterface. From then on an item travels as a QZIM, which
 * CreateItemUI turns into an object with behaviour. The batch interfaces at the end do for a whole
 * selection what an item UI does for itself.
 */
#pragma once

#include "sdk/command.h"
#include "sdk/qzim.h"

struct IzxHostContext;

struct ProviderInfo
{
    static constexpr UINT32 ItemProviderKind = 7;

    UINT32 kind;
    UINT32 reserved1;
    GUID id;
    UINT32 reserved2;
    // Holds a value when the call arrives, so GetProviderInfo has to fill the struct field by
    // field; clearing or assigning it as a whole would wipe this one.
    GUID hostData; // left as the host passed it
    UINT32 flag1;
    UINT32 flag2;
};

// Its holder owns the name and the array.
struct ItemTypeRecord
{
    // An array of these is released from the inside out: each name with SysFreeString, each GUID
    // array with CoTaskMemFree, and the array of records last.
    BSTR name;
    GUID type;
    GUID* guids;
    UINT32 guidCount;
};

inline constexpr GUID CategoryProviderId = "{28100DCB-FCB4-4554-A4DF-B147A438D23F}"_guid;

// Only handed back to the host.
ZX_INTERFACE(IzxHostService, IUnknown, "{EC070E2E-3305-457E-B4EC-B68D5263D5DC}")
{
};

ZX_INTERFACE(IzxProvider, IUnknown, "{B7352CE0-DAEF-11D2-954B-006097B77FC1}")
{
    STDMETHOD(Initialize)(IUnknown* hostContext, IUnknown* reserved1, IUnknown* hostUI, void* reserved2) noexcept = 0;
    STDMETHOD(Shutdown)() noexcept = 0;
    STDMETHOD(GetGlobalValue)(UINT32* value) noexcept = 0;
    STDMETHOD(SetGlobalValue)(UINT32 value) noexcept = 0;
    STDMETHOD(Reserved7)(void*, void*, void*) noexcept = 0;
    STDMETHOD(Reserved8)(void*, void*, void*, void*, void*, void*) noexcept = 0;
    // S_FALSE: the user cancelled the exit.
    STDMETHOD(ConfirmExit)(BOOL silently, UINT32* reserved) noexcept = 0;
    STDMETHOD(GetItemTypes)(GUID** types, UINT32* count) noexcept = 0;
    STDMETHOD(GetProviderInfo)(ProviderInfo* info) noexcept = 0;
    STDMETHOD(Reserved12)(UINT32* first, UINT32* second, void*) noexcept = 0;
};

ZX_INTERFACE(IzxProvider2, IzxProvider, "{E047C79C-91EB-4CB0-AFEE-BEC28DF50EA1}")
{
    // Each answers the item UI's non-delegating IUnknown, or S_FALSE for an item that the provider does not serve.
    STDMETHOD(CreateItemUI)(const QZIM* item, IUnknown* outer, IUnknown** itemUI) noexcept = 0;
    // With an outer object the item UI is aggregated: the returned IUnknown is the inner one,
    // which the outer keeps to control its lifetime, while the other interfaces pass their
    // reference counting on to the outer. S_FALSE passes SUCCEEDED, so test for S_OK before using
    // the pointer.
    STDMETHOD(CreateItemUIEx)
    (const QZIM* item, IUnknown* bindObject, UINT32 index, IUnknown* outer, IUnknown** itemUI) noexcept = 0;
    STDMETHOD(SetHostItemSink)(IzxHostItemSink* sink) noexcept = 0;
    STDMETHOD(GetItemTypeName)(REFGUID type, BSTR* name) noexcept = 0;
    STDMETHOD(GetItemTypeRecords)(ItemTypeRecord** records, UINT32* count) noexcept = 0;
};

ZX_INTERFACE(IzxProvider3, IzxProvider2, "{A85B2124-AFDA-4E38-931E-B9E4ACA22BDD}")
{
    STDMETHOD(Reserved18)(UINT32* value) noexcept = 0;
    STDMETHOD(Reserved19)() noexcept = 0;
    STDMETHOD(Reserved20)(void*, void*) noexcept = 0;
    STDMETHOD(GetHostService)(IzxHostService** service) noexcept = 0;
    STDMETHOD(QueryHostContext)(IzxHostContext** context) noexcept = 0;
};

ZX_INTERFACE(IzxProvider4, IzxProvider3, "{6E07EB5C-51A8-4D27-AF45-58644EF9D5EB}")
{
    STDMETHOD(GetBindTypes)(GUID** types, UINT32* count) noexcept = 0;
};

ZX_INTERFACE(IzxProvider5, IzxProvider4, "{A7E5C5DF-5099-4E53-B819-10647261F806}")
{
    STDMETHOD(PrepareExit)() noexcept = 0;
    // Returns the text itself instead of an HRESULT, so there is no error code and nothing for the
    // caller to free. The provider has to keep the text alive after the call.
    STDMETHOD_(const wchar_t*, GetHelpFilePath)() noexcept = 0;
};

ZX_INTERFACE(IzxQuestionableProvider, IUnknown, "{B410A108-717C-4DEC-9B21-763C17EB459A}")
{
    // One count serves both arrays: the value at an index belongs to the question at the same
    // index. Each array is freed separately.
    STDMETHOD(GetQuestions)(GUID** questions, UINT32** values, UINT32* count) noexcept = 0;
};

ZX_INTERFACE(IzxObjectDeleter, IUnknown, "{7576FF69-04D3-4D82-B0A5-15D1CEE718D9}")
{
    STDMETHOD(ReservedDeleter3)(void*, void*, void*) noexcept = 0;
    STDMETHOD(ReservedDeleter4)(void*, void*, void*) noexcept = 0;
};

// Menus, toolbars and commands for a selection of several items.

ZX_INTERFACE(IzxBatchPopupMenu, IUnknown, "{6BEB13C8-6CCE-4018-860C-AE3D08BCD657}")
{
    // The three BatchFill methods have the same signature. A class that derives from more than one
    // of these interfaces gets a single override for all of them, which cannot tell a popup menu
    // from a toolbar; separate bodies need separate classes or intermediate bases.
    STDMETHOD(BatchFill)(UINT32 flags, IzxHostItemSink* sink, IEnumQZIM* selection) noexcept = 0;
};

ZX_INTERFACE(IzxBatchMenu, IUnknown, "{6077A330-E00B-49C1-B7B2-EC2EBCDB169E}")
{
    STDMETHOD(BatchFill)(UINT32 flags, IzxHostItemSink* sink, IEnumQZIM* selection) noexcept = 0;
};

ZX_INTERFACE(IzxBatchToolbar, IUnknown, "{C12D63CB-6D69-4FD0-8487-6101D954007E}")
{
    STDMETHOD(BatchFill)(UINT32 flags, IzxHostItemSink* sink, IEnumQZIM* selection) noexcept = 0;
};

ZX_INTERFACE(IzxBatchCommand, IUnknown, "{ADEDDFEF-8B89-4DF3-A783-6771577F1A14}")
{
    // The enumerator is borrowed and keeps its position between uses, so a second pass over the
    // selection needs a Reset first.
    STDMETHOD(BatchExecute)(GUID command, INT32 argument, IEnumQZIM* selection) noexcept = 0;
    STDMETHOD(BatchUpdateState)(CommandState* state, IEnumQZIM* selection) noexcept = 0;
    STDMETHOD(ReservedBatch5)(void* reserved, IEnumQZIM* selection) noexcept = 0;
    STDMETHOD(ReservedBatch6)(void* reserved, IEnumQZIM* selection) noexcept = 0;
};

// A plug-in's one export. A null target asks for the provider of the local system.
extern "C" HRESULT __stdcall zxGetProvider(const void* target, IzxProvider** provider) noexcept;
