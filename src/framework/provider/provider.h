#pragma once

#include "framework/com/com_object.h"
#include "framework/identity/qzim.h"
#include "framework/provider/batch_operations.h"
#include "qz/pkw/osdep/sync_object.h"
#include "sdk/host.h"
#include "sdk/provider.h"
#include "sdk/report.h"

#include <map>
#include <optional>
#include <vector>

class CzxItemUI;
struct CzxpBindableItemInfo;

// Whether an item UI stands for an item, or is one more that binds to an object which the host already shows.
enum class ItemRole
{
    Primary,
    Secondary,
};

// The base of the object that the host drives. It keeps the host's interfaces and knows the item UIs that it made.
//
// Its accessors and look-ups may be called from any thread. They answer counted pointers, which stay good across
// Shutdown, and are null before Initialize and after Shutdown. No lock of the provider is held while it calls out.
class CzxProvider : public virtual CQZComRoot,
                    public IzxProvider5,
                    public IzxQuestionableProvider,
                    public IzxObjectDeleter,
                    public IzxReportable,
                    public IzxTechSupport,
                    public CzxBatchPopupMenu,
                    public CzxBatchMenu,
                    public CzxBatchToolbar,
                    public CzxBatchCommand
{
public:
    // Becomes the default provider when there is none.
    CzxProvider();
    virtual ~CzxProvider();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxProvider> GetInterfaceMap() noexcept;

    // The providers of the module (provider_list.cpp).

    static CqzComPtr<CzxProvider> GetDefault() noexcept;
    static CqzComPtr<IzxHostUI> GetDefaultProviderHost() noexcept;
    static CqzComPtr<IzxHostContext> GetDefaultHostContext() noexcept;

    // The first additional provider that bound the item; for null, the default provider.
    static CqzComPtr<CzxProvider> FindProviderForItem(const QZIM* item);

    // Makes this one of the additional providers, which are never the default one.
    void RegisterSecondary();

    // The host.

    CqzComPtr<IzxHostContext> GetHostContext() const noexcept;
    CqzComPtr<IzxHostUI> GetHost() const noexcept;
    CqzComPtr<IzxHostItemSink> GetHostItemSink() const noexcept;

    // The item UIs (provider_items.cpp).

    // Takes the place of an earlier item UI of the same identity. No reference is held.
    void AddItem(CzxItemUI& item, ItemRole role);
    void RemoveItem(const CzxItemUI& item) noexcept;

    // Drops a reference to an item UI with `decrement`, which answers the count that is left. The last one takes the
    // item off the maps in the same step: the look-ups count under the same lock, so they never hand out an item
    // whose last reference is gone, whether or not it unregistered.
    template <class Decrement>
    ULONG ReleaseItemRef(const CzxItemUI& item, Decrement decrement) noexcept
    {
        const Hallmere::CqzLock lock(m_itemLock);
        const ULONG count = decrement();
        if (count == 0)
            EraseItem(item);
        return count;
    }

    // Looks at this provider's own map only, and so creates nothing.
    CqzComPtr<CzxItemUI> FindBoundItem(const QZIM& item) const noexcept;
    std::vector<CqzComPtr<CzxItemUI>> GetBoundItems() const;

    // Has the host find or create the item UI first. The record may be one that only the host can complete.
    CqzComPtr<CzxItemUI> FindBoundObject(const QZIM& item) const;

    // S_OK when the registration, which may be null, would still bind its item UI to the object.
    virtual HRESULT OnCanBind(const CzxpBindableItemInfo* registration, const QZIM& item, IUnknown* bindObject);
    virtual bool IsRemoteQZIM(const QZIM& item) const noexcept;

    // The module's resources, unless the provider's tables override them.

    virtual HICON GetIcon(int id);
    virtual WideString GetString(int id);

    // IzxProvider5

    STDMETHODIMP Initialize(IUnknown* hostContext, IUnknown*, IUnknown* hostUI, void*) noexcept override;
    STDMETHODIMP Shutdown() noexcept override;
    STDMETHODIMP GetGlobalValue(UINT32* value) noexcept override;
    STDMETHODIMP SetGlobalValue(UINT32 value) noexcept override;
    STDMETHODIMP Reserved7(void*, void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8(void*, void*, void*, void*, void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ConfirmExit(BOOL silently, UINT32* reserved) noexcept override;
    STDMETHODIMP GetItemTypes(GUID** types, UINT32* count) noexcept override;
    STDMETHODIMP GetProviderInfo(ProviderInfo* info) noexcept override;
    STDMETHODIMP Reserved12(UINT32* first, UINT32* second, void*) noexcept override;
    STDMETHODIMP CreateItemUI(const QZIM* item, IUnknown* outer, IUnknown** itemUI) noexcept override;
    STDMETHODIMP CreateItemUIEx(const QZIM* item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                                IUnknown** itemUI) noexcept override;
    STDMETHODIMP SetHostItemSink(IzxHostItemSink* sink) noexcept override;
    STDMETHODIMP GetItemTypeName(REFGUID type, BSTR* name) noexcept override;
    STDMETHODIMP GetItemTypeRecords(ItemTypeRecord** records, UINT32* count) noexcept override;
    STDMETHODIMP Reserved18(UINT32* value) noexcept override;
    STDMETHODIMP Reserved19() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved20(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetHostService(IzxHostService** service) noexcept override;
    STDMETHODIMP QueryHostContext(IzxHostContext** context) noexcept override;
    STDMETHODIMP GetBindTypes(GUID** types, UINT32* count) noexcept override;
    STDMETHODIMP PrepareExit() noexcept override { return S_OK; }
    STDMETHODIMP_(const wchar_t*) GetHelpFilePath() noexcept override;

    // The secondary interfaces.

    STDMETHODIMP GetQuestions(GUID** questions, UINT32** values, UINT32* count) noexcept override;
    STDMETHODIMP ReservedDeleter3(void*, void*, void*) noexcept override { return S_OK; }
    STDMETHODIMP ReservedDeleter4(void*, void*, void*) noexcept override { return S_FALSE; }
    STDMETHODIMP WriteReport(void*, void*, void*, IzxReportWriter*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetName(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIcon(IconKind, HICON*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ReservedSupport3(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ReservedSupport4(void*, void*, void*, void*) noexcept override { return E_NOTIMPL; }

protected:
    struct ItemTypeDescription
    {
        WideString name;
        GUID type;
        std::vector<GUID> guids;
    };

    // The last release takes the provider off the module's registers in the same step, so none hands out a dying one.
    ULONG ReleaseRef() noexcept;

    // Hooks. They may throw.

    virtual void FillStringTable(std::map<int, WideString>&) {}
    virtual void FillIconTable(std::map<int, HICON>&) {}
    virtual HRESULT OnGetQuestions(std::vector<GUID>&, std::vector<UINT32>&) { return S_FALSE; }
    virtual HRESULT OnCreateItemUI(const QZIM&, IUnknown* /*outer*/, IUnknown*& /*itemUI*/) { return S_FALSE; }
    virtual HRESULT OnCreateItemUIEx(const QZIM& item, IUnknown* bindObject, UINT32 index, IUnknown* outer,
                                     IUnknown*& itemUI);
    virtual std::vector<GUID> GetItemTypeGuids() { return {}; }
    virtual std::vector<GUID> GetBindGuids() { return {}; }
    virtual HRESULT OnGetItemTypeName(const GUID& /*type*/, BSTR& /*name*/) { return E_FAIL; }
    virtual std::vector<ItemTypeDescription> OnGetItemTypeRecords() { return {}; }
    virtual GUID GetProviderId() const noexcept { return GUID_NULL; }

private:
    // Lets a look-up do without a copy of the record.
    struct ItemOrder : QZIMLess
    {
        using is_transparent = void;
    };

    using ItemMap = std::map<CQZIM, CzxItemUI*, ItemOrder>;

    void LeaveRegisters() noexcept;
    void EraseItem(const CzxItemUI& item) noexcept; // under the item lock

    mutable Hallmere::CqzCS m_hostLock;
    IzxHostContext* m_hostContext = nullptr; // not counted: it owns the provider
    CqzComPtr<IzxHostUI> m_host;
    CqzComPtr<IzxHostItemSink> m_hostItemSink;

    mutable Hallmere::CqzCS m_itemLock; // also held for an item's last release, which calls nothing
    ItemMap m_boundItems;               // all of them
    ItemMap m_unboundItems;             // the primary ones

    Hallmere::CqzCS m_tableLock;
    std::optional<std::map<int, WideString>> m_stringTable; // each is filled on first use
    std::optional<std::map<int, HICON>> m_iconTable;
};
