#pragma once

#include "framework/com/com_object.h"
#include "framework/commands/command.h"
#include "framework/commands/fill.h"

// The base of the item views: commands and fills, without an identity. Only commands and the status bar are routed.
class CzxItemUISimple : public virtual CQZComRoot,
                        public CzxCommand,
                        public CzxStatusbar,
                        public CzxFillInterface<IzxMenu, FillKind::Menu>,
                        public CzxFillInterface<IzxPopupMenu, FillKind::PopupMenu>,
                        public CzxFillInterface<IzxToolbar, FillKind::Toolbar>,
                        protected CzxFillHooks
{
public:
    virtual ~CzxItemUISimple() = default;

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxItemUISimple> GetInterfaceMap() noexcept;

protected:
    // All four fills of the host arrive here. Those that are not routed answer what their hook does.
    HRESULT DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept override;
};
