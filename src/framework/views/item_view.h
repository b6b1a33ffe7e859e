#pragma once

#include "framework/commands/item_ui_simple.h"
#include "framework/views/display.h"
#include "qz/pkw/string.h"
#include "sdk/item_ui.h"
#include "sdk/item_view.h"

// What the host reads about a view.
struct CzxpViewEntry
{
    GUID guid{};
    WideString caption;
    HICON icon = nullptr; // shared
    INT32 extraValue = 0;
    UINT32 flags = ViewFlags::Tabbed;
};

// One view of an item, as the host sees it. It draws nothing itself: it creates a display when the host first needs
// the window, and passes the host's calls, commands and fills on to that. UI thread only.
class CzxpItemView : public CzxItemUISimple, public IzxItemView3
{
public:
    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxpItemView> GetInterfaceMap() noexcept;

    // No reference is held to the owner, which may be null: the host lets go of an item's views before the item.
    void InitViewEntry(CzxItemUI* owner, CzxpViewEntry entry) noexcept;

    STDMETHODIMP GetViewId(ViewId* id) noexcept override;
    STDMETHODIMP GetCaption(BSTR* caption) noexcept override;
    STDMETHODIMP GetFlags(UINT32* flags) noexcept override;
    STDMETHODIMP GetIcon(HICON* icon) noexcept override;
    STDMETHODIMP GetExtraValue(INT32* value) noexcept override;

    STDMETHODIMP ZvxCreateWindow(HWND parent, HWND* window) noexcept override;
    STDMETHODIMP DestroyWindow() noexcept override;
    STDMETHODIMP Deactivating() noexcept override;
    STDMETHODIMP Activate() noexcept override;
    STDMETHODIMP Deactivate() noexcept override;
    STDMETHODIMP ViewDocked() noexcept override;
    STDMETHODIMP ViewUndocked() noexcept override;
    STDMETHODIMP NotifyClose() noexcept override;

    STDMETHODIMP Reserved3(void*) noexcept override { return S_OK; }
    STDMETHODIMP Reserved10(void*, void*) noexcept override { return S_OK; }

protected:
    virtual std::shared_ptr<CzxDisplay> CreateDisplay(CzxItemUI* owner) = 0;

    HRESULT OnExecute(const GUID& command, INT32 argument) override;
    HRESULT OnUpdateState(CommandState& state) override;
    HRESULT OnReservedCommand7(void* reserved) override;
    HRESULT OnReservedCommand8(void* reserved) override;

    HRESULT DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept override;
    HRESULT OnFillMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;

private:
    // Null while there is no window.
    std::shared_ptr<CzxDisplay> Display() const noexcept;

    template <class Call>
    HRESULT Timed(const char* function, Call call) const noexcept;
    HRESULT Forward(const char* function, HRESULT (CzxDisplay::*operation)(), HRESULT withoutDisplay) noexcept;

    template <class Placement>
    HRESULT FillFromDisplay(FillKind kind, UINT32 flags, IzxHostItemSink& sink);

    CzxItemUI* m_owner = nullptr;
    CzxpViewEntry m_entry;
    std::weak_ptr<CzxDisplay> m_display;
};

// The item view whose display is a T, which is constructed from the owner.
template <class T>
class CzxpItemViewT : public CzxpItemView
{
public:
    static CqzComPtr<CzxpItemView> CreateInstance() { return CreateComObject<CzxpItemViewT>(); }

private:
    std::shared_ptr<CzxDisplay> CreateDisplay(CzxItemUI* owner) override { return std::make_shared<T>(owner); }
};
