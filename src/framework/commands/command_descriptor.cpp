/*
 * Turns a static descriptor into the record that the host's sink takes. Each optional part sets
 * its mask bit along with its fields, so the mask tells which fields count. A text or icon given
 * directly wins over its resource id, and ids are loaded through the provider. The caller's
 * position counter is shared by the entries of one fill.
 */
#include "framework/commands/command_descriptor.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"

#include <optional>

namespace
{

// Nothing when the descriptor names no text. An id without a text gives a null one.
std::optional<BstrHolder> ResolveText(const wchar_t* text, int id, CzxProvider* provider)
{
    // An empty text counts as not given, so the id still gets its turn.
    if (text && *text)
        return BstrHolder(text);
    if (id == NoResource)
        return std::nullopt;

    BstrHolder loaded;
    LoadResourceString(id, *loaded.Put(), provider);
    return loaded;
}

// All of the record but its texts.
MenuItemRecord BuildMenuItemRecord(const CzxpCommandDesc& descriptor, UINT32& position, CzxProvider* provider)
{
    MenuItemRecord record{.mask = MenuItemMask::Always,
                          .command = descriptor.command,
                          .style = descriptor.style,
                          .group = descriptor.group,
                          .position = descriptor.position};

    if (descriptor.command != CommandId{})
    {
        record.mask |= MenuItemMask::Command;
        record.kind = MenuItemRecord::CommandKind;
    }
    if (descriptor.icon || descriptor.imageId != NoResource)
    {
        record.mask |= MenuItemMask::Icon;
        record.icon = descriptor.icon ? descriptor.icon : LoadIconById(descriptor.imageId, provider);
    }
    if (descriptor.placementFirst != 0)
    {
        record.mask |= MenuItemMask::Placement;
        record.placementFirst = descriptor.placementFirst;
        record.placementSecond = descriptor.placementSecond;
    }

    // Only an entry without a group uses up a position. With a descriptor position of 10 and a
    // counter of 2, the record gets 12 and the counter becomes 3; a grouped entry keeps its 10 and
    // leaves the counter alone.
    if (descriptor.group != CommandId{})
        record.mask |= MenuItemMask::Group;
    else
        record.position += position++;
    return record;
}

} // namespace

void AddMenuItemFromDescriptor(UINT32 flags, const CzxpCommandDesc& descriptor, IzxHostItemSink& sink, UINT32& position,
                               CzxProvider* provider)
{
    // Leaves before the counter is touched, so an omitted entry makes no gap in the positions.
    if (descriptor.omitWhenRouted && (flags & FillFlags::Routed))
        return;

    // Both holders own their strings and the record only points into them, so they must stay alive
    // until AddMenuItem returns.
    const auto text = ResolveText(descriptor.text, descriptor.textId, provider);
    const auto statusText = ResolveText(descriptor.statusText, descriptor.statusTextId, provider);

    MenuItemRecord record = BuildMenuItemRecord(descriptor, position, provider);
    if (text)
    {
        record.mask |= MenuItemMask::Text;
        record.text = text->Get();
    }
    if (statusText)
    {
        record.mask |= MenuItemMask::StatusText;
        record.statusText = statusText->Get();
    }
    sink.AddMenuItem(&record);
}

CommandId MakeNewCommandId()
{
    return {qz::pkw::Guid::Create()};
}
