/*
 * Starts a fill by using the kind's number as an index into a table of hooks, with a position
 * counter that is new for each call.
 */
#include "framework/commands/fill.h"

HRESULT CzxFillHooks::CallFillHook(FillKind kind, UINT32 flags, IzxHostItemSink& sink)
{
    // In the order of FillKind.
    static constexpr decltype(&CzxFillHooks::OnFillMenu) Hooks[] = {
        &CzxFillHooks::OnFillMenu,
        &CzxFillHooks::OnFillPopupMenu,
        &CzxFillHooks::OnFillToolbar,
        &CzxFillHooks::OnFillStatusbar,
    };

    UINT32 position = 0;
    return (this->*Hooks[static_cast<int>(kind)])(flags, sink, position);
}
