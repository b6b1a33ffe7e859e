#pragma once

#include "sdk/command.h"
#include "sdk/qzim.h"

#include <commctrl.h>

struct IzxItemView3;
struct IzxsConfiguration;
struct IzxsObject;

// What a plug-in tells the host about an item through NotifyItem: a set of these bits.
namespace ItemEvent
{
inline constexpr UINT32 Select = 0x1;
inline constexpr UINT32 NameChanged = 0x2;
inline constexpr UINT32 IconChanged = 0x4;
inline constexpr UINT32 ShowView = 0x8; // the parameter points to the view's GUID
inline constexpr UINT32 ViewsChanged = 0x10;
inline constexpr UINT32 ChildrenChanged = 0x40;
inline constexpr UINT32 StateChanged = 0x100;
inline constexpr UINT32 HelpChanged = 0x200;
inline constexpr UINT32 CommandsChanged = 0x400;
inline constexpr UINT32 Posted = 0x800; // the host acts later, on its UI thread
inline constexpr UINT32 LoadingStarted = 0x2000;
inline constexpr UINT32 LoadingEnded = 0x4000;

inline constexpr UINT32 BindingsChanged = NameChanged | ViewsChanged | CommandsChanged;
inline constexpr UINT32 ModeChanged = BindingsChanged | StateChanged | HelpChanged;
inline constexpr UINT32 DeviceChanged =
    NameChanged | IconChanged | StateChanged | HelpChanged | CommandsChanged | Posted;
inline constexpr UINT32 DeviceRenewed = DeviceChanged | ViewsChanged;

static_assert(BindingsChanged == 0x412 && ModeChanged == 0x712 && DeviceChanged == 0xF06 && DeviceRenewed == 0xF16);
} // namespace ItemEvent

enum class Delivery : BOOL
{
    Send = 0,
    Post = 1,
};

enum class SystemTask : UINT32
{
    Report = 1,
    Import = 2,
    Export = 3,
};

// The classes of registered objects that select categories.
namespace CategorySourceClass
{
inline constexpr GUID Supported = "{90986C50-AF09-4792-95C0-16AD567B5BB5}"_guid;
inline constexpr GUID CreateNew = "{F76147E6-83B2-4854-9912-04A0DA03E3A9}"_guid;
inline constexpr GUID Withdrawn = "{622C2AD8-7E3B-447B-947B-4C090E7BFCC1}"_guid;
} // namespace CategorySourceClass

ZX_INTERFACE(IzxCategorySource, IUnknown, "{7B92D4E6-31AC-4B58-A0F7-95C3E18D6A24}")
{
    // The text of a store class GUID.
    STDMETHOD(GetCategory)(BSTR* storeClass) noexcept = 0;
    STDMETHOD(GetSourceId)(GUID* id) noexcept = 0;
};

ZX_INTERFACE(IzxQueueableJob, IUnknown, "{1CFC388F-8BAA-4CA7-BD5F-CD111267DB8C}")
{
    // On the UI thread, when Run asked for it.
    STDMETHOD(OnComplete)() noexcept = 0;
    // On a worker thread.
    STDMETHOD(Run)(BOOL* wantsCompletion) noexcept = 0;
};

ZX_INTERFACE(IzxAsyncJob, IzxQueueableJob, "{22F3F696-B285-4C63-8C28-4BA229F4C3AE}")
{
    STDMETHOD(Reserved5)() noexcept = 0;
};

// The host's list of small item icons. The host keeps the handle.
ZX_INTERFACE(IzxHostImageList, IUnknown, "{D5286B0F-94E3-47C1-B6A8-1F7E03C9542D}")
{
    STDMETHOD(GetHandle)(HIMAGELIST* list) noexcept = 0;
    STDMETHOD(GetIconIndex)(HICON icon, UINT32 reserved, INT32* index) noexcept = 0;
};

ZX_INTERFACE(IzxHostImage, IUnknown, "{D5286B10-94E3-47C1-B6A8-1F7E03C9542D}")
{
    // Lays the icons over each other and puts the result, which the host keeps, in place of the first.
    STDMETHOD(CombineOverlay)(HICON* icons, UINT32 reserved, UINT32 count) noexcept = 0;
};

// Answered by the host context.
ZX_INTERFACE(IzxHostIconService, IUnknown, "{B87624EE-3E58-40DF-BC43-F64B25862315}")
{
    STDMETHOD(GetImageObject)(IzxHostImage** image) noexcept = 0;
};

// Answered by the host context: a text that names an item in diagnostics.
ZX_INTERFACE(IzxHostItemText, IUnknown, "{69F243C2-6658-4956-BCB6-F57ADD76C012}")
{
    STDMETHOD(GetItemText)(IUnknown* item, BSTR* text) noexcept = 0;
};

// Answered by the host's object that aggregates an item UI.
ZX_INTERFACE(IzxHostNode, IUnknown, "{5C0E8291-A080-4951-B196-E2B14687450A}")
{
    STDMETHOD(GetItemObject)(IUnknown** item) noexcept = 0;
    // The further item UIs that are bound to the node.
    STDMETHOD(EnumPlugins)(IEnumUnknown** plugins) noexcept = 0;
};

// May be called from any thread.
ZX_INTERFACE(IzxHostContext, IUnknown, "{3375C712-F3B5-4AFC-B85E-7963B9960124}")
{
    // Any number of jobs run at once, so a job may wait for one that it queued.
    STDMETHOD(QueueJob)(IzxAsyncJob* job, UINT32 reserved, const char* traceName) noexcept = 0;
    // Creates the item UI when the host has none yet.
    STDMETHOD(FindItemUI)(const QZIM* item, IUnknown** itemUI) noexcept = 0;
    STDMETHOD(FindObjectByGuid)(REFGUID id, IUnknown** object) noexcept = 0;
    STDMETHOD(GetBoundObject)(GUID instance, IzxsObject** object) noexcept = 0;
    STDMETHOD(GetImageList)(IzxHostImageList** list) noexcept = 0;
    STDMETHOD(SubmitRemoteQZIM)(const QZIM* item) noexcept = 0;
    STDMETHOD(AnnounceItem)(const QZIM* item) noexcept = 0;
    // Binds the item anew. S_OK when the host took it.
    STDMETHOD(RenewItem)(const QZIM* item) noexcept = 0;
    STDMETHOD(EnumClassObjects)(REFGUID objectClass, IEnumUnknown** objects) noexcept = 0;
    STDMETHOD(GetConfiguration)(IzxsConfiguration** configuration) noexcept = 0;
};

ZX_INTERFACE(IzxHostUI, IUnknown, "{8426EE3F-C1D7-4E6B-8FDF-2C9F461FC141}")
{
    // The caption and the answer are optional.
    STDMETHOD(MessageBox)(const wchar_t* text, const wchar_t* caption, UINT type, int* answer) noexcept = 0;
    STDMETHOD(NotifyItem)
    (const QZIM* item, UINT32 events, const void* parameter, UINT32 reserved1, UINT32 reserved2) noexcept = 0;
    STDMETHOD(SendToViews)
    (const QZIM* item, UINT32 reserved, Delivery delivery, UINT message, WPARAM wParam, LPARAM lParam) noexcept = 0;
    STDMETHOD(GetMainWindow)(HWND* window) noexcept = 0;
    STDMETHOD(GetViewParentWindow)(HWND* window) noexcept = 0;
    // One of the host's own views of an item.
    STDMETHOD(CreateItemView)
    (REFGUID kind, IUnknown* item, const wchar_t* caption, HICON icon, INT32 order, IzxItemView3** view) noexcept = 0;
    // Creates the item UI when the host has none yet.
    STDMETHOD(GetItemUI)(const QZIM* item, IUnknown** itemUI) noexcept = 0;
    STDMETHOD(ShowPopupMenu)(IzxPopupMenu* menu, INT32 screenX, INT32 screenY) noexcept = 0;
    STDMETHOD(DeleteItems)(IEnumQZIM* items) noexcept = 0;
    STDMETHOD(CommandValueChanged)(REFGUID target, REFGUID command, INT32 argument, UINT32 value) noexcept = 0;
    STDMETHOD(StartRename)(const QZIM* item) noexcept = 0;
    STDMETHOD(CreateNewObject)(const QZIM* parent, REFGUID objectClass, REFGUID reserved1,
                               UINT32 reserved2) noexcept = 0;
    STDMETHOD(RunSystemConfigurationTask)(SystemTask task, const wchar_t* system, UINT32 reserved) noexcept = 0;
    STDMETHOD(SetModalState)(BOOL modal) noexcept = 0;
};
