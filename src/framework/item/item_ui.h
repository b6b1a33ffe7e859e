#pragma once

#include "framework/commands/command.h"
#include "framework/commands/fill.h"
#include "framework/provider/provider.h"
#include "framework/provider/resource_loaders.h"
#include "sdk/item_ui.h"
#include "sdk/item_view.h"
#include "sdk/store.h"

#include <array>
#include <atomic>
#include <optional>
#include <vector>

// The base of everything that stands behind a node of the host's tree. The registry creates it inside a
// CQZComPolyObject, and the host owns it. The host calls the interface methods; derived classes override those or the
// hooks, which may throw.
class CzxItemUI : public virtual CQZComRoot,
                  public IzxItemUI5,
                  public IzxBindable2,
                  public IzxUnBindable,
                  public IzxPersistableItem3,
                  public IzxReportable,
                  public IzxTechSupport,
                  public IzxDeviceOverride,
                  public CzxCommand,
                  public CzxMenu,
                  public CzxPopupMenu,
                  public CzxToolbar,
                  public CzxStatusbar,
                  public CzxRouter<IzxItemUI>,
                  protected CzxFillHooks
{
public:
    using ItemViews = std::vector<CqzComPtr<IzxItemView3>>;

    virtual ~CzxItemUI();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxItemUI> GetInterfaceMap() noexcept;

    // Creation, in the order in which the registry calls these.

    void SetQZIM(const QZIM& identity) { m_identity = identity; }
    void SetBoundObject(IUnknown* object) noexcept;
    virtual HRESULT Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI* host,
                               CzxProvider& provider);
    void SetItemUIInfo(const CzxpBindableItemInfo* registration) noexcept { m_registration = registration; }
    void RegisterWithProvider(CzxProvider& provider, ItemRole role);
    virtual void OnCreated(IUnknown* /*nonDelegating*/) {}

    // The release step of the object that owns the item and its count (CQZComPolyObject): `decrement` drops one of
    // its references and answers the count that is left. The last one takes the item off its provider's maps in the
    // same step, before anything of it is destroyed, even when the host never had it unregister.
    //
    // Aggregated, the item sees only its outer object's reference: while that object is destroyed but still holds the
    // item, a look-up can reach it yet. The host ends that by having the item unregister first.
    template <class Decrement>
    ULONG ReleaseOwnerRef(Decrement decrement) noexcept
    {
        return m_provider ? m_provider->ReleaseItemRef(*this, decrement) : decrement();
    }

    // What never changes after creation, so any thread may read it.

    const CQZIM& Identity() const noexcept { return m_identity; }
    const GUID& ItemGuid() const noexcept { return m_itemGuid; }
    CzxProvider* Provider() const noexcept { return m_provider.Get(); }
    IzxsObject* StoreObject() const noexcept { return m_storeObject.Get(); }

    // This object, for a call that takes any IUnknown.
    IUnknown* AsUnknown() noexcept { return static_cast<IzxItemUI5*>(this); }

    // The host UI of the item's provider, from any thread. Without one the two calls answer E_FAIL.

    CqzComPtr<IzxHostUI> Host() const noexcept;
    HRESULT NotifyHost(UINT32 events, const void* parameter = nullptr) const noexcept;
    HRESULT SendToViews(Delivery delivery, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept;

    // Name, looks and state (item_ui.cpp).

    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP SetName(BSTR name) noexcept override;
    STDMETHODIMP GetInitialRenameName(BSTR* name) noexcept override;
    STDMETHODIMP GetIcon(IconKind kind, HICON* icon) noexcept override;
    STDMETHODIMP GetHelpInfo(HelpType type, BSTR* path, UINT32* context) noexcept override;
    STDMETHODIMP GetStateFlags(UINT32* flags) noexcept override;
    STDMETHODIMP SetStateFlags(UINT32 flags) noexcept override;
    STDMETHODIMP Notify(HostEvent event, LPARAM argument) noexcept override;
    STDMETHODIMP GetItemViews(UINT32 flags, IUnknown*** views, UINT32* count) noexcept override;
    STDMETHODIMP EnumAttributes(IzxEnumItemUIAttributes** attributes) noexcept override;
    STDMETHODIMP GetOverrideString(BSTR* expertName) noexcept override;

    // Identity and relatives (item_ui_identity.cpp).

    STDMETHODIMP GetItemGuid(GUID* guid) noexcept override;
    STDMETHODIMP GetQZIM(QZIM* item) noexcept override;
    STDMETHODIMP GetProvider(IzxProvider3** provider) noexcept override;
    STDMETHODIMP GetSystemObject(IUnknown** object) noexcept override;
    STDMETHODIMP UnregisterFromProvider() noexcept override;
    STDMETHODIMP EnumBoundItems(IEnumQZIM** items) noexcept override;
    STDMETHODIMP Unbind(const QZIM* item, IUnknown* bindObject) noexcept override;
    STDMETHODIMP EnumParents(IEnumQZIM** parents) noexcept override;
    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept override;

    // Commands, keys and routees (item_ui_routing.cpp).

    STDMETHODIMP ExecuteCommand(GUID command, INT32 argument) noexcept override { return Execute(command, argument); }
    STDMETHODIMP UpdateCommandState(CommandState* state) noexcept override { return UpdateState(state); }
    STDMETHODIMP FillPopupMenu(UINT32 flags, IzxHostItemSink* sink) noexcept override;
    STDMETHODIMP FillMenu(UINT32 flags, IzxHostItemSink* sink) noexcept override;
    STDMETHODIMP FillStatusbar(UINT32 flags, IzxHostItemSink* sink) noexcept override;
    STDMETHODIMP FillToolbar(UINT32 flags, IzxHostItemSink* sink) noexcept override;
    STDMETHODIMP HandleKeyMessage(UINT message, WPARAM key, LPARAM keyData) noexcept override;
    STDMETHODIMP GetRouteeItems(UINT32 flags, UINT32* count, QZIM** items) noexcept override;
    STDMETHODIMP QueryRoutees(GUID question, INT32 first, INT32 second, UINT32* answer) noexcept override;

    // The clipboard (item_ui_clipboard.cpp).

    STDMETHODIMP GetClipboardData(FORMATETC* format, STGMEDIUM* medium) noexcept override;
    STDMETHODIMP EnumClipboardFormats(DWORD direction, IEnumFORMATETC** formats) noexcept override;
    STDMETHODIMP QueryClipboardFormat(FORMATETC* format) noexcept override;

    // Deletion (item_ui_delete.cpp).

    STDMETHODIMP Delete(BOOL silently) noexcept override;

    // The item UI of one of the objects that hold this item's store object; null when there is none.
    CqzComPtr<CzxItemUI> GetListedItem(UINT32 index) const noexcept;

    // What the base has nothing to say to.

    STDMETHODIMP EnumChildrenAsync(IEnumQZIM**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetDisplayChildrenAsObjectsAsync(IUnknown***, UINT32*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP IsLoadingChildren(BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP RefreshBinding() noexcept override { return S_OK; }
    STDMETHODIMP RefreshBindingEx() noexcept override { return S_OK; }
    STDMETHODIMP HasNoUnsavedChanges() noexcept override { return S_FALSE; }
    STDMETHODIMP Save() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Revert() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SaveWithResultText(BOOL*, BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP WriteReport(void*, void*, void*, IzxReportWriter*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved23(void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved26(IUnknown*** objects, UINT32* count) noexcept override;
    STDMETHODIMP Reserved28(void*, void*, void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved33(void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved34(void*, void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved35(void*, void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved36(void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved37(void*, void*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved40(UINT32* first, UINT32* second) noexcept override;
    STDMETHODIMP Reserved42(void*) noexcept override { return S_OK; }
    STDMETHODIMP Reserved43(void*) noexcept override { return S_OK; }
    STDMETHODIMP Reserved44(UINT32* value) noexcept override;
    STDMETHODIMP ReservedBinding5(void*) noexcept override { return S_FALSE; }
    STDMETHODIMP ReservedPersistence5() noexcept override { return S_FALSE; }
    STDMETHODIMP ReservedSupport3(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ReservedSupport4(void*, void*, void*, void*) noexcept override { return E_NOTIMPL; }

protected:
    struct HelpTopic
    {
        WideString path; // empty: none
        UINT32 context = 0;
    };

    struct KeyModifiers
    {
        bool shift;
        bool control;
    };

    // For an item that counts for itself (CQZComObject), the same step.
    ULONG ReleaseRef() noexcept
    {
        return ReleaseOwnerRef([this] { return CQZComRoot::ReleaseRef(); });
    }

    // The part of Initialize that an override which does not call it still needs.
    void SetOwner(const GUID& itemGuid, CzxProvider& provider) noexcept;
    void SetIconId(IconKind kind, int id) noexcept { m_iconIds[static_cast<UINT32>(kind)] = id; }

    virtual void OnInitialized() {}

    // The host's events, in the order of HostEvent.
    virtual void OnNotify0(LPARAM) {}
    virtual void OnViewHidden(LPARAM) {}
    virtual void OnNotify2(LPARAM) {}
    virtual void OnNotify3(LPARAM) {}
    virtual void OnNotify4(LPARAM) {}
    virtual void OnRefresh(LPARAM /*mayDefer*/) {}
    virtual bool AnswerNotify6(LPARAM) { return true; }
    virtual void OnNotify7(LPARAM) {}
    virtual void OnViewShown(LPARAM) {}

    // Removes the item's store object with all that it holds. An override that asks the user heeds "silently".
    virtual HRESULT OnDelete(bool silently);

    virtual bool WantsKeyMessages() const { return false; }
    virtual HRESULT OnKeyMessage(UINT message, WPARAM key, KeyModifiers modifiers);

    virtual HRESULT CreateItemViews(UINT32 /*flags*/, ItemViews&) { return S_OK; }
    virtual void CollectAttributes(std::vector<CqzComPtr<IzxItemUIAttribute>>&) {}

    // Adds the item UIs of the objects that the store object names as its routees.
    virtual void AttachRoutees();
    void AddRouteesForObject(const GUID& id);

    // Each renderer gets an empty medium.
    virtual HRESULT RenderZvxFormat(STGMEDIUM& medium);
    virtual HRESULT RenderQZIMFormat(STGMEDIUM& medium);
    virtual HRESULT RenderVellosetFormat(STGMEDIUM& medium);
    virtual HRESULT RenderOpcFormat(STGMEDIUM& medium);
    virtual HRESULT RenderAnsiText(STGMEDIUM& medium);
    virtual HRESULT RenderUnicodeText(STGMEDIUM& medium);
    virtual HRESULT GetClipboardText(BSTR* text) { return GetName(text); }
    virtual std::optional<WideString> GetVellosetText() { return std::nullopt; }
    virtual std::optional<WideString> GetOpcText() { return std::nullopt; }
    virtual bool SupportsVellosetFormat() const { return m_offersVelloset; }
    virtual bool SupportsOpcFormat() const { return m_offersOpc; }

    void OnCommandValueChanged(const GUID& command, INT32 argument, UINT32 value) override;

    std::atomic<UINT32> m_stateFlags = ItemState::Visible;

    // Derived classes fill these, before the host first asks or on the UI thread.
    HelpTopic m_overviewHelp;
    HelpTopic m_contextHelp;
    UINT32 m_helpResourceId = 0;
    bool m_offersVelloset = false;
    bool m_offersOpc = false;
    WideString m_overrideString;

private:
    struct ClipboardFormat;

    HRESULT DispatchFill(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept final;

    template <class Part>
    HRESULT FillWithRoutees(FillKind kind, UINT32 flags, IzxHostItemSink* sink) noexcept;

    std::vector<ClipboardFormat> GetOfferedFormats() const;
    ClipboardFormat FindOfferedFormat(CLIPFORMAT id) const;
    WideString RequireClipboardText();

    void UpdateHasChildren() noexcept;

    // Counted, and first: the provider keeps the libraries loaded that the item's other members come from.
    CqzComPtr<CzxProvider> m_provider;
    const CzxpBindableItemInfo* m_registration = nullptr;
    CQZIM m_identity;
    GUID m_itemGuid{};
    CqzComPtr<IzxsObject> m_storeObject;
    CqzComPtr<IzxsStorage> m_storage;
    IzxItemUI* m_boundItem = nullptr; // not counted: it owns this one
    std::array<std::atomic<int>, 4> m_iconIds{NoResource, NoResource, NoResource, NoResource};
};
