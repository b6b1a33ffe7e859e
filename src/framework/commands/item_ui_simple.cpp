/*
 * Lists the interfaces of an item view and sends its fills to the hooks. The map's first entry,
 * IzxMenu, also serves as the identity.
 */
#include "framework/commands/item_ui_simple.h"

InterfaceMap<CzxItemUISimple> CzxItemUISimple::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxItemUISimple>;
    static constexpr Entry Map[] = {
        Entry::Simple<IzxMenu>(),   Entry::Simple<IzxPopupMenu>(), Entry::Simple<IzxToolbar>(),
        Entry::Chain<CzxCommand>(), Entry::Simple<IzxStatusbar>(),
    };
    return Map;
}

HRESULT CzxItemUISimple::DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept
{
    return HostCall([&] {
        const HRESULT result = CallFillHook(kind, flags, Require(sink));
        if (kind != FillKind::Statusbar)
            return result;

        // Routees add their entries even when the own hook failed, and its result is dropped.
        FillRoutees(flags, *sink);
        return S_OK;
    });
}
