#pragma once

#include "framework/provider/resource_loaders.h"
#include "sdk/command.h"

#include <span>
#include <type_traits>

// Describes one entry of a menu or toolbar. A text or icon that is given takes the place of its id.
struct CzxpCommandDesc
{
    CommandId command; // none for a separator
    int textId = NoResource;
    MenuItemStyle style = MenuItemStyle::Command;
    int imageId = NoResource;
    CommandId group;
    UINT32 position = 0; // within the group; without a group, added to the fill's position
    int statusTextId = NoResource;
    UINT32 placementFirst = 0; // 0: the entry has no placement
    UINT32 placementSecond = 0;
    bool omitWhenRouted = false;
    const wchar_t* text = nullptr; // borrowed
    const wchar_t* statusText = nullptr;
    HICON icon = nullptr;
};

// A row of a menu of class T that is not always offered.
template <class T>
struct MenuEntry
{
    CzxpCommandDesc descriptor;
    bool (*isOffered)(T&) = nullptr; // null: always
};

// Hands the entry to the sink. One without a group takes the next position.
void AddMenuItemFromDescriptor(UINT32 flags, const CzxpCommandDesc& descriptor, IzxHostItemSink& sink, UINT32& position,
                               CzxProvider* provider);

// Serves one call of a fill hook:
//
//     static constexpr MenuEntry<CzxWidget> Entries[] = {
//         {{.command = {CommandGuid::Save}, .textId = SaveText}, [](CzxWidget& self) { return self.IsDirty(); }},
//         {{.style = MenuItemStyle::Separator}},
//     };
//     MenuWriter{flags, sink, position, Provider()}.Add(Entries, *this);
struct MenuWriter
{
    UINT32 flags;
    IzxHostItemSink& sink;
    UINT32& position;
    CzxProvider* provider = nullptr;

    void Add(const CzxpCommandDesc& entry) const { AddMenuItemFromDescriptor(flags, entry, sink, position, provider); }

    void Add(std::span<const CzxpCommandDesc> entries) const
    {
        for (const CzxpCommandDesc& entry : entries)
            Add(entry);
    }

    template <class T>
    void Add(std::span<const MenuEntry<std::type_identity_t<T>>> entries, T& owner) const
    {
        for (const MenuEntry<T>& entry : entries)
        {
            if (!entry.isOffered || entry.isOffered(owner))
                Add(entry.descriptor);
        }
    }
};

// For an entry that is made up at run time.
CommandId MakeNewCommandId();
