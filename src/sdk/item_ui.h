/*
 * Declares the contract between the host and the object behind a node of its tree: names, icons,
 * menus, commands, clipboard, children and saving. The IzxItemUI chain grows by derivation, each
 * link adding its methods after those of the one before. Abilities that not every item has, such
 * as binding, saving or changing parents, are separate interfaces, reached by QueryInterface.
 * QueryInterface goes by IID and knows nothing of C++ inheritance, so an object that implements
 * IzxItemUI5 has to answer for each earlier link as well.
 */
#pragma once

#include "sdk/command.h"
#include "sdk/qzim.h"
#include "sdk/report.h"

// A declaration is enough, since only a pointer to it passes through GetProvider.
struct IzxProvider3;

namespace ItemState
{
// Single bits to be combined: an item that is visible and deletable has 0x10 | 0x2 = 0x12. The bit
// 0x8 has no name here, so code that changes one flag should carry the rest over as it found them.
inline constexpr UINT32 HasChildren = 0x1;
inline constexpr UINT32 Deletable = 0x2;
inline constexpr UINT32 Renamable = 0x4;
inline constexpr UINT32 Visible = 0x10;
} // namespace ItemState

// What the host tells an item through Notify.
enum class HostEvent : UINT32
{
    Reserved0 = 0,
    ViewHidden = 1,
    Reserved2 = 2,
    Expanded = 3,
    Reserved4 = 4,
    Refresh = 5, // a non-zero argument lets the item defer it
    Reserved6 = 6,
    RefreshEnded = 7,
    ViewShown = 8,
};

enum class HelpType : UINT32
{
    Overview = 0,
    Context = 1,
    Reserved2 = 2,
    Resource = 3,
};

namespace ViewFlags
{
inline constexpr UINT32 Tabbed = 0x2;
}

namespace ClipboardFormatName
{
// A FORMATETC holds a number, not a name. RegisterClipboardFormat turns each of these into its
// number at run time, and programs that register the same text get the same number, so changing a
// text breaks the exchange with them.
inline constexpr wchar_t ItemGuid[] = L"QzZVX";
inline constexpr wchar_t ItemQZIM[] = L"QzZVX_QZIM";
inline constexpr wchar_t Velloset[] = L"QzVelloset";
inline constexpr wchar_t Opc[] = L"QzOPC";
} // namespace ClipboardFormatName

// Only handed on to the host.
ZX_INTERFACE(IzxItemUIAttribute, IUnknown, "{AF025DC3-246E-4207-A537-A20AAEA9574E}")
{
};

ZX_INTERFACE(IzxEnumItemUIAttributes, IUnknown, "{8916EDBA-9ECF-4B75-8957-916CAF1DCA08}")
{
    // Each pointer fetched carries its own reference, to be released one by one. By the custom of
    // COM enumerators, fewer items than asked for come with S_FALSE, so the loop over the results
    // runs to the fetched count.
    STDMETHOD(Next)(ULONG count, IzxItemUIAttribute** attributes, ULONG* fetched) noexcept = 0;
    STDMETHOD(Skip)(ULONG count) noexcept = 0;
    STDMETHOD(Reset)() noexcept = 0;
    STDMETHOD(Clone)(IzxEnumItemUIAttributes** clone) noexcept = 0;
};

// What stands behind a node of the host's tree. Icons are shared: nobody destroys them.
ZX_INTERFACE(IzxItemUI, IUnknown, "{068CEEA0-D809-11D2-954B-006097B77FC1}")
{
    STDMETHOD(GetName)(BSTR* name) noexcept = 0;
    STDMETHOD(SetName)(BSTR name) noexcept = 0;
    STDMETHOD(GetIcon)(IconKind kind, HICON* icon) noexcept = 0;
    STDMETHOD(GetItemGuid)(GUID* guid) noexcept = 0;
    // The array and its records are freed in two steps: first the name and GUID array that each
    // QZIM owns, then the block of records itself.
    STDMETHOD(GetRouteeItems)(UINT32 flags, UINT32* count, QZIM** items) noexcept = 0;
    STDMETHOD(QueryRoutees)(GUID question, INT32 first, INT32 second, UINT32* answer) noexcept = 0;
    // This method and the next two take the same arguments as GetData, EnumFormatEtc and
    // QueryGetData of IDataObject, so a data object can pass its calls straight on.
    STDMETHOD(GetClipboardData)(FORMATETC* format, STGMEDIUM* medium) noexcept = 0;
    STDMETHOD(EnumClipboardFormats)(DWORD direction, IEnumFORMATETC** formats) noexcept = 0;
    STDMETHOD(QueryClipboardFormat)(FORMATETC* format) noexcept = 0;
    STDMETHOD(ExecuteCommand)(GUID command, INT32 argument) noexcept = 0;
    STDMETHOD(FillPopupMenu)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
    STDMETHOD(FillMenu)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
    STDMETHOD(FillStatusbar)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
    STDMETHOD(FillToolbar)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
    STDMETHOD(GetStateFlags)(UINT32* flags) noexcept = 0;
    STDMETHOD(SetStateFlags)(UINT32 flags) noexcept = 0;
    // The meaning of the argument depends on the event, so it must not be read before the event is
    // known.
    STDMETHOD(Notify)(HostEvent event, LPARAM argument) noexcept = 0;
    STDMETHOD(HandleKeyMessage)(UINT message, WPARAM key, LPARAM keyData) noexcept = 0;
    STDMETHOD(GetHelpInfo)(HelpType type, BSTR* path, UINT32* context) noexcept = 0;
    STDMETHOD(UpdateCommandState)(CommandState* state) noexcept = 0;
    // The number is the method's place in the vtable. IUnknown takes 0 to 2, GetName is 3, and
    // counting on from there gives 23 here. The count runs on through the derived interfaces, up
    // to Reserved44 in IzxItemUI4, which makes it a quick check after an edit: if a number no
    // longer fits its place, a method was added, lost or moved.
    STDMETHOD(Reserved23)(void*) noexcept = 0;
    STDMETHOD(Delete)(BOOL silently) noexcept = 0;
    STDMETHOD(GetSystemObject)(IUnknown** object) noexcept = 0;
    STDMETHOD(Reserved26)(IUnknown*** objects, UINT32* count) noexcept = 0;
    // The children that are objects of the configuration store.
    STDMETHOD(GetDisplayChildrenAsObjects)(IUnknown*** objects, UINT32* count) noexcept = 0;
    STDMETHOD(Reserved28)(void*, void*, void*) noexcept = 0;
};

ZX_INTERFACE(IzxItemUI2, IzxItemUI, "{EB0BB83E-B1EC-48E6-B6DA-4C7717DF711E}")
{
    // Every element of the array carries a reference: release the views first, then free the
    // array.
    STDMETHOD(GetItemViews)(UINT32 flags, IUnknown*** views, UINT32* count) noexcept = 0;
};

ZX_INTERFACE(IzxItemUI3, IzxItemUI2, "{B62F77EA-FB68-4E99-9F8C-64A07AC20C53}")
{
    // The record must be initialised.
    STDMETHOD(GetQZIM)(QZIM* item) noexcept = 0;
    // Parents and children come as identities, not as item UIs. A QZIM becomes an item UI through
    // CreateItemUI of the provider that serves it.
    STDMETHOD(EnumParents)(IEnumQZIM** parents) noexcept = 0;
    STDMETHOD(EnumChildren)(IEnumQZIM** children) noexcept = 0;
    STDMETHOD(Reserved33)(void*) noexcept = 0;
    STDMETHOD(Reserved34)(void*, void*) noexcept = 0;
    STDMETHOD(Reserved35)(void*, void*) noexcept = 0;
    STDMETHOD(Reserved36)(void*) noexcept = 0;
    STDMETHOD(Reserved37)(void*, void*) noexcept = 0;
    STDMETHOD(GetInitialRenameName)(BSTR* name) noexcept = 0;
    // The host calls it before it lets go of the item UI.
    STDMETHOD(UnregisterFromProvider)() noexcept = 0;
};

ZX_INTERFACE(IzxItemUI4, IzxItemUI3, "{F61A1ED0-A03D-4236-8F05-300D5AB4D91B}")
{
    STDMETHOD(Reserved40)(UINT32* first, UINT32* second) noexcept = 0;
    STDMETHOD(EnumAttributes)(IzxEnumItemUIAttributes** attributes) noexcept = 0;
    STDMETHOD(Reserved42)(void*) noexcept = 0;
    STDMETHOD(Reserved43)(void*) noexcept = 0;
    STDMETHOD(Reserved44)(UINT32* value) noexcept = 0;
    STDMETHOD(GetProvider)(IzxProvider3** provider) noexcept = 0;
};

// Children without waiting. After E_NOTIMPL the host uses the waiting form.
ZX_INTERFACE(IzxItemUI5, IzxItemUI4, "{4C163C4A-C6D2-497B-9005-7E823DFB8019}")
{
    STDMETHOD(EnumChildrenAsync)(IEnumQZIM** children) noexcept = 0;
    STDMETHOD(GetDisplayChildrenAsObjectsAsync)(IUnknown*** objects, UINT32* count) noexcept = 0;
    // The answer is in the flag. The HRESULT only tells whether the question could be answered.
    STDMETHOD(IsLoadingChildren)(BOOL* loading) noexcept = 0;
};

ZX_INTERFACE(IzxBindable, IUnknown, "{D90E2BD6-3EF6-463C-A783-5BC307B7A4F6}")
{
    // Has the signature of IzxItemUI3::GetQZIM, so in a class that derives from both interfaces
    // one body fills both slots.
    STDMETHOD(GetQZIM)(QZIM* item) noexcept = 0;
    STDMETHOD(EnumBoundItems)(IEnumQZIM** items) noexcept = 0;
    STDMETHOD(ReservedBinding5)(void*) noexcept = 0;
};

// The host calls one of the two once it has attached the item's plug-ins.
ZX_INTERFACE(IzxBindable2, IzxBindable, "{30008506-992A-42A5-825F-CC98A7C9DA08}")
{
    STDMETHOD(RefreshBinding)() noexcept = 0;
    STDMETHOD(RefreshBindingEx)() noexcept = 0;
};

ZX_INTERFACE(IzxUnBindable, IUnknown, "{046F23B6-5EEF-4B69-9CEE-76CD5E86E155}")
{
    // Both arguments are borrowed. An implementation that wants the object after the call needs
    // its own reference to it.
    STDMETHOD(Unbind)(const QZIM* item, IUnknown* bindObject) noexcept = 0;
};

// S_OK and S_FALSE both pass SUCCEEDED, so the result of HasNoUnsavedChanges has to be compared
// with the exact value.
ZX_INTERFACE(IzxPersistableItem, IUnknown, "{3A95B318-2FE2-44B3-AF29-9FDE042F89E6}")
{
    // Mind the sense: S_FALSE when there is nothing to save, S_OK when there is.
    STDMETHOD(HasNoUnsavedChanges)() noexcept = 0;
    STDMETHOD(Save)() noexcept = 0;
    STDMETHOD(ReservedPersistence5)() noexcept = 0;
};

ZX_INTERFACE(IzxPersistableItem2, IzxPersistableItem, "{009B8C2B-B205-423D-B348-BE5DEBD72174}")
{
    STDMETHOD(Revert)() noexcept = 0;
};

ZX_INTERFACE(IzxPersistableItem3, IzxPersistableItem2, "{66F8E160-D3ED-43AD-B07B-BD7127029E97}")
{
    // Reports through its out arguments in addition to the HRESULT. The detail text is the
    // caller's to release with SysFreeString.
    STDMETHOD(SaveWithResultText)(BOOL* restart, BSTR* detail) noexcept = 0;
};

ZX_INTERFACE(IzxDeviceOverride, IUnknown, "{DE5D34AC-91C7-4671-B820-571FE4258A14}")
{
    // The name of the expert that a device plug-in serves.
    STDMETHOD(GetOverrideString)(BSTR* expertName) noexcept = 0;
};

ZX_INTERFACE(IzxParentableItem, IUnknown, "{59D30626-38F8-4E7E-A1A9-6B38D9AC9002}")
{
    // The record is only borrowed, and it points to a name and a GUID array that its holder owns.
    // To remember the parent, copy those two as well: a plain struct assignment would keep
    // pointers that the holder later frees.
    STDMETHOD(SetParent)(const QZIM* parent) noexcept = 0;
    STDMETHOD(RemoveParent)(const QZIM* parent) noexcept = 0;
};

ZX_INTERFACE(IzxcDataViewCarrier, IUnknown, "{55ED8981-1D4C-4A55-B829-2B72D251622D}")
{
    STDMETHOD(NotifyDataChanged)() noexcept = 0;
    STDMETHOD(RunDeferredRefresh)() noexcept = 0;
};
