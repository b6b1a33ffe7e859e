/*
 * Turns what an item and its plug-ins put into a menu into plain data. ReadMenu lets the item fill
 * a sink first and then each plug-in, and the sink notes the entries in one flat list. Once all
 * sources are through, the list becomes a tree, in which a submenu holds the entries whose group
 * is its command. Each entry keeps the source that added it as its target, and asks that target
 * again for its state or to run. The searches and the text form work on such a finished tree.
 */
#include "standins/host/core/menu.h"

#include "standins/host/core/item_node.h"
#include "standins/host/core/text.h"

#include <algorithm>
#include <utility>

namespace standin
{
namespace
{

class MenuSink : public IzxHostItemSink, public IzxMenuPlacement, public IzxToolbarPlacement, public CQZComRoot
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    MenuSink(IUnknown* owner, MenuKind kind) : m_owner(owner), m_kind(kind) {}

    static InterfaceMap<MenuSink> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<MenuSink, IzxHostItemSink, IzxMenuPlacement, IzxToolbarPlacement>();
    }

    void Collect(IUnknown* source)
    {
        // Add takes the source as the target of each entry, so it has to be set before the fill.
        // The comparison works on bare pointers and needs the same IUnknown that the constructor
        // was given.
        m_source = source;
        const UINT32 flags = source == m_owner ? 0 : FillFlags::Routed;
        switch (m_kind)
        {
        case MenuKind::Popup:
            return Fill<IzxPopupMenu>(&IzxItemUI::FillPopupMenu, flags);
        case MenuKind::Toolbar:
            return Fill<IzxToolbar>(&IzxItemUI::FillToolbar, flags);
        case MenuKind::Main:
            return Fill<IzxMenu>(&IzxItemUI::FillMenu, flags);
        case MenuKind::StatusBar:
            return Fill<IzxStatusbar>(&IzxItemUI::FillStatusbar, flags);
        }
    }

    // Uses the collected entries up, so that no submenu can hold itself.
    Menu TakeGroup(const CommandId& group)
    {
        // Takes the whole list and puts back what belongs to other groups. A submenu whose command
        // is its own group thus finds nothing left, and the recursion ends. Entries of a group
        // that no submenu opens stay behind and are not shown.
        std::vector<Collected> members;
        for (Collected& collected : std::exchange(m_entries, {}))
            (collected.group == group ? members : m_entries).push_back(std::move(collected));
        // The highest order comes first, and equal ones stay as they arrived: 10, 30, 10 becomes
        // 30 and then the two tens, the item's before a plug-in's.
        std::ranges::stable_sort(members, std::greater(), &Collected::order);

        Menu menu;
        const auto endsOpen = [&] { return menu.empty() || menu.back().style == MenuItemStyle::Separator; };
        for (Collected& member : members)
        {
            if (member.entry.style == MenuItemStyle::Submenu)
                member.entry.children = TakeGroup(member.entry.command);
            // A separator is dropped at the start and after another one, so at most one is left
            // over at the end. Separator, A, separator, separator, B, separator gives A,
            // separator, B.
            if (member.entry.style != MenuItemStyle::Separator || !endsOpen())
                menu.push_back(std::move(member.entry));
        }
        if (!menu.empty() && endsOpen())
            menu.pop_back();
        return menu;
    }

    STDMETHODIMP AddMenuItem(const MenuItemRecord* record) noexcept override
    {
        return HostCall([&] { Add(Require(record)); });
    }

    STDMETHODIMP ItemRemoved(const QZIM*) noexcept override { return E_NOTIMPL; }

    STDMETHODIMP SetPlacement(const CommandId* placement, CommandId* previous) noexcept override
    {
        return HostCall([&] {
            // Holds for the later entries that name no group themselves. The old value lets a
            // caller restore it.
            const CommandId old = std::exchange(m_placement, Require(placement));
            if (previous)
                *previous = old;
        });
    }

private:
    struct Collected
    {
        MenuEntry entry;
        CommandId group;
        UINT32 order;
    };

    template <class Part, class Method>
    void Fill(Method fillItem, UINT32 flags)
    {
        // The item UI goes first, and the part's own interface is asked only without one. The
        // result is dropped, so entries added before a failure stay.
        if (const auto item = Query<IzxItemUI>(m_source))
            (item.Get()->*fillItem)(flags, this);
        else if (const auto part = Query<Part>(m_source))
            part->Fill(flags, this);
    }

    void Add(const MenuItemRecord& record)
    {
        // A wstring must not be built from a null pointer, so missing texts become empty ones.
        MenuEntry entry{.style = record.style,
                        .text = record.text ? record.text : L"",
                        .statusText = record.statusText ? record.statusText : L"",
                        .icon = record.icon,
                        .command = record.command,
                        .target = m_source};
        if (m_source != m_owner && !PassFilter(record, entry))
            return;

        // The record's group and order count only if its mask says so. Without an order the entry
        // gets 0, the lowest, and comes last in its group.
        m_entries.push_back({std::move(entry), (record.mask & MenuItemMask::Group) ? record.group : m_placement,
                             (record.mask & MenuItemMask::Placement) ? record.placementSecond : 0});
    }

    // An entry that is replaced runs the item's own command, and goes when the item lists that command itself.
    bool PassFilter(const MenuItemRecord& record, MenuEntry& entry) const
    {
        // The filter is the owner's and sees plug-in entries alone. A result other than S_OK, a
        // failure too, leaves the entry as it is.
        const auto filter = Query<IzxCommandFilter>(m_owner);
        FilterAction action{};
        CommandId replacement;
        if (!filter || filter->FilterCommand(&record, &action, &replacement.guid) != S_OK)
            return true;

        entry.command = replacement;
        entry.target = m_owner;
        // Looks at all that is collected so far, which is why the item has to come before its
        // plug-ins. Of two plug-in entries replaced by the same command, the first stays.
        return action != FilterAction::Remove && std::ranges::none_of(m_entries, [&](const Collected& collected) {
                   return collected.entry.command == replacement;
               });
    }

    IUnknown* const m_owner;
    const MenuKind m_kind;
    IUnknown* m_source = nullptr;
    CommandId m_placement;
    std::vector<Collected> m_entries;
};

} // namespace

std::wstring MenuEntry::Label() const
{
    return WithoutAccessKey(text);
}

// A command whose state nobody handles is enabled.
bool MenuEntry::IsEnabled() const
{
    CommandState state{.command = command, .flags = CommandState::Enabled};
    if (const auto item = Query<IzxItemUI>(target))
        item->UpdateCommandState(&state);
    else if (const auto handler = Query<IzxCommand>(target))
        handler->UpdateState(&state);
    return (state.flags & CommandState::Enabled) != 0;
}

// The command may destroy this entry.
HRESULT MenuEntry::Execute() const
{
    // Copied before the call, and the target is held by a local pointer, so nothing of this entry
    // is read once the command runs.
    const auto [guid, number] = command;
    if (const auto item = Query<IzxItemUI>(target))
        return item->ExecuteCommand(guid, number);
    const auto handler = Query<IzxCommand>(target);
    return handler ? handler->Execute(guid, number) : S_FALSE;
}

Menu ReadMenu(IUnknown* source, MenuKind kind)
{
    if (!source)
        return {};

    // COM gives one IUnknown pointer per object, which makes the sink's comparison of source and
    // owner valid.
    const auto owner = Query<IUnknown>(source);
    const auto sink = CreateComObject<MenuSink>(owner.Get(), kind);
    sink->Collect(owner.Get());

    CqzComPtr<IEnumUnknown> plugins;
    if (const auto node = Query<IzxHostNode>(owner); node && SUCCEEDED(node->EnumPlugins(plugins.Put())))
    {
        for (CqzComPtr<IUnknown> plugin; plugins->Next(1, plugin.Put(), nullptr) == S_OK;)
            sink->Collect(plugin.Get());
    }
    return sink->TakeGroup({});
}

const MenuEntry* FindMenuEntry(const Menu& menu, std::wstring_view label)
{
    // Goes depth first, so a match inside a submenu comes before a later entry of this level. The
    // answer points into the given menu and is good only as long as that is unchanged.
    for (const MenuEntry& entry : menu)
    {
        if (entry.style != MenuItemStyle::Separator && entry.children.empty() && LabelsMatch(entry.Label(), label))
            return &entry;
        if (const MenuEntry* child = FindMenuEntry(entry.children, label))
            return child;
    }
    return nullptr;
}

std::optional<MenuEntry> FindCommand(IUnknown* source, std::wstring_view label)
{
    for (const MenuKind kind : {MenuKind::Popup, MenuKind::Toolbar})
    {
        const Menu menu = ReadMenu(source, kind);
        // Returns a copy, as the menu ends with this round of the loop.
        if (const MenuEntry* entry = FindMenuEntry(menu, label))
            return *entry;
    }
    return std::nullopt;
}

std::vector<std::wstring> MenuToLines(const Menu& menu)
{
    std::vector<std::wstring> lines;
    for (const MenuEntry& entry : menu)
    {
        if (entry.style != MenuItemStyle::Separator)
            lines.push_back(entry.Label() + (entry.IsEnabled() ? L"" : L" (disabled)"));
        // Each level adds its two blanks to all lines from below, so an entry two submenus deep
        // gets four.
        for (const std::wstring& line : MenuToLines(entry.children))
            lines.push_back(L"  " + line);
    }
    return lines;
}

std::wstring WithoutAccessKey(std::wstring_view text)
{
    std::wstring label;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A mark is skipped and the character after it is taken as it is, even another mark.
        // "R&&D&" gives "R&D": the second mark is kept, and the last has nothing after it.
        if (text[i] != L'&' || ++i < text.size())
            label += text[i];
    }
    return label;
}

bool LabelsMatch(std::wstring_view a, std::wstring_view b)
{
    constexpr std::wstring_view Ellipsis = L"...";
    // The views are copies, so shortening them does not touch the caller's. Each loses one ending
    // at most.
    for (std::wstring_view* label : {&a, &b})
    {
        if (label->ends_with(Ellipsis))
            label->remove_suffix(Ellipsis.size());
    }
    return EqualsIgnoringCase(a, b);
}

} // namespace standin
