#pragma once

#include "sdk/interface.h"

// Names a command or a group of entries. All zero means none.
struct CommandId
{
    GUID guid{};
    INT32 number = 0;

    bool operator==(const CommandId&) const noexcept = default;
};

struct CommandState
{
    static constexpr UINT32 Enabled = 0x2;

    UINT32 cbSize = sizeof(CommandState);
    CommandId command;
    UINT32 reserved = 0;
    UINT32 flags = 0;
};

static_assert(offsetof(CommandState, command) == 4 && offsetof(CommandState, flags) == 28);

enum class MenuItemStyle : UINT32
{
    Command = 0,
    Separator = 1,
    Submenu = 2, // its command is the group of the entries inside it
};

// The fields of a MenuItemRecord that are set.
namespace MenuItemMask
{
inline constexpr UINT32 Command = 0x1;
inline constexpr UINT32 Text = 0x2;
inline constexpr UINT32 Icon = 0x10;
inline constexpr UINT32 Group = 0x20;
inline constexpr UINT32 StatusText = 0x80;
inline constexpr UINT32 Placement = 0x100;
inline constexpr UINT32 Always = 0x4C; // kind, style and position
} // namespace MenuItemMask

// One entry of a menu or toolbar. The sink copies what it keeps.
struct MenuItemRecord
{
    static constexpr UINT32 CommandKind = 2;

    UINT32 mask;
    CommandId command;
    BSTR text;
    UINT32 kind;
    MenuItemStyle style;
    HICON icon;
    CommandId group;
    UINT32 position;
    BSTR statusText;
    UINT32 placementFirst;
    UINT32 placementSecond; // entries with a larger value come first
};

static_assert(sizeof(MenuItemRecord) == 76);
static_assert(offsetof(MenuItemRecord, text) == 24 && offsetof(MenuItemRecord, group) == 40);

namespace FillFlags
{
inline constexpr UINT32 Routed = 0x2;     // on behalf of another item
inline constexpr UINT32 ForDisplay = 0x8; // on behalf of an item view
} // namespace FillFlags

struct QZIM;

ZX_INTERFACE(IzxHostItemSink, IUnknown, "{4E1C7A52-8B0D-4F36-9C7E-2D5A61B3F908}")
{
    STDMETHOD(ItemRemoved)(const QZIM* item) noexcept = 0;
    STDMETHOD(AddMenuItem)(const MenuItemRecord* record) noexcept = 0;
};

// Answered by the sink of a menu or popup menu. The previous placement is optional.
ZX_INTERFACE(IzxMenuPlacement, IUnknown, "{EB065AF8-439B-456B-84C6-4C66AF559626}")
{
    STDMETHOD(SetPlacement)(const CommandId* placement, CommandId* previous) noexcept = 0;
};

// The same for the sink of a toolbar.
ZX_INTERFACE(IzxToolbarPlacement, IUnknown, "{2F56D545-C37B-4A89-9D35-84805069B3EC}")
{
    STDMETHOD(SetPlacement)(const CommandId* placement, CommandId* previous) noexcept = 0;
};

// S_FALSE from a routed call means "not mine; ask the next handler".
ZX_INTERFACE(IzxCommand, IUnknown, "{89F2A0A9-2E9A-42DC-8C72-6203687E283E}")
{
    STDMETHOD(Execute)(GUID command, INT32 argument) noexcept = 0;
    STDMETHOD(UpdateState)(CommandState* state) noexcept = 0;
    STDMETHOD(GetCommandValue)(GUID command, INT32 argument, UINT32* value) noexcept = 0;
    STDMETHOD(SetCommandValue)(GUID command, INT32 argument, UINT32 value, UINT32* oldValue) noexcept = 0;
};

ZX_INTERFACE(IzxCommand2, IzxCommand, "{44480842-4C1A-4431-B745-7BC9677D6ED5}")
{
    STDMETHOD(ReservedCommand7)(void* reserved) noexcept = 0;
    STDMETHOD(ReservedCommand8)(void* reserved) noexcept = 0;
};

ZX_INTERFACE(IzxMenu, IUnknown, "{983654E4-10EA-48D9-8B40-2667C8647F33}")
{
    STDMETHOD(Fill)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
};

ZX_INTERFACE(IzxPopupMenu, IUnknown, "{B9EEAAFF-A33E-45B0-A3EA-48CC642B2204}")
{
    STDMETHOD(Fill)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
};

ZX_INTERFACE(IzxToolbar, IUnknown, "{797AC146-D70B-4CFB-A3E6-3901DBF5EA94}")
{
    STDMETHOD(Fill)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
};

ZX_INTERFACE(IzxStatusbar, IUnknown, "{FBB9203C-506F-4CE6-9377-AC30D74B7216}")
{
    STDMETHOD(Fill)(UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
};

// What the host does with an entry that another plug-in adds to an item.
enum class FilterAction : UINT32
{
    Remove = 0,
    Replace = 1,
    ReplaceAndRedirect = 2,
};

ZX_INTERFACE(IzxCommandFilter, IUnknown, "{B525B6BD-C646-416E-8214-DDE58F2C9ABB}")
{
    // S_FALSE leaves the entry as it is.
    STDMETHOD(FilterCommand)(const MenuItemRecord* record, FilterAction* action, GUID* replacement) noexcept = 0;
};
