#pragma once

#include "framework/commands/router.h"
#include "sdk/command.h"

// The host has an object fill its menu, popup menu, toolbar and status bar through four interfaces of one shape.
enum class FillKind
{
    Menu,
    PopupMenu,
    Toolbar,
    Statusbar,
};

// Where a class adds its entries. The position counts the entries of one fill, from 0. A hook may throw.
class CzxFillHooks
{
protected:
    ~CzxFillHooks() = default;

    virtual HRESULT OnFillMenu(UINT32 /*flags*/, IzxHostItemSink&, UINT32& /*position*/) { return S_FALSE; }
    virtual HRESULT OnFillPopupMenu(UINT32 /*flags*/, IzxHostItemSink&, UINT32& /*position*/) { return S_FALSE; }
    virtual HRESULT OnFillToolbar(UINT32 /*flags*/, IzxHostItemSink&, UINT32& /*position*/) { return S_FALSE; }
    virtual HRESULT OnFillStatusbar(UINT32 /*flags*/, IzxHostItemSink&, UINT32& /*position*/) { return S_FALSE; }

    // Starts a fill with the hook of its kind.
    HRESULT CallFillHook(FillKind kind, UINT32 flags, IzxHostItemSink& sink);
};

// One of the four interfaces. Their methods share a name, so a class that has several tells them apart in DispatchFill.
template <class I, FillKind Kind>
class CzxFillInterface : public I
{
public:
    STDMETHODIMP Fill(UINT32 flags, IzxHostItemSink* sink) noexcept final { return DispatchFill(Kind, flags, sink); }

protected:
    virtual HRESULT DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept = 0;
};

// The same with routees, which add their entries after the object's own.
template <class I, FillKind Kind>
class CzxFillPart : public CzxFillInterface<I, Kind>, public CzxRouter<I>
{
protected:
    // All are asked, whatever they answer.
    void FillRoutees(UINT32 flags, IzxHostItemSink& sink) const noexcept
    {
        for (const CqzComPtr<I>& routee : this->Routees())
            routee->Fill(flags | FillFlags::Routed, &sink);
    }
};

using CzxMenu = CzxFillPart<IzxMenu, FillKind::Menu>;
using CzxPopupMenu = CzxFillPart<IzxPopupMenu, FillKind::PopupMenu>;
using CzxToolbar = CzxFillPart<IzxToolbar, FillKind::Toolbar>;
using CzxStatusbar = CzxFillPart<IzxStatusbar, FillKind::Statusbar>;
