#pragma once

#include "categories/category_base.h"
#include "categories/category_identity.h"
#include "framework/commands/command_table.h"
#include "qz/pkw/osdep/event.h"
#include "qz/pkw/osdep/sync_object.h"

#include <atomic>
#include <optional>
#include <vector>

// Tells the host that the item's children have started or finished loading. Any thread may call it.
void NotifyChildrenLoading(const QZIM& item, bool loading) noexcept;

// A category whose children are objects of the configuration store.
//
// It may be created on any thread, and any thread may ask for its name and state. Children, commands and events come on
// the UI thread.
class CzxZvxCategory : public WithCommandTable<CzxZvxCategory, CzxZvxCategoryBase>, public IzxHelloViewItem2
{
public:
    ~CzxZvxCategory() override;

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxZvxCategory> GetInterfaceMap() noexcept;
    static CommandTable<CzxZvxCategory> GetCommandTable() noexcept;

    // Name, state, help and commands (category.cpp).

    // E_FAIL for a category that this installation does not show.
    HRESULT Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI* host,
                       CzxProvider& provider) override;

    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP SetName(BSTR name) noexcept override;
    STDMETHODIMP GetSystemObject(IUnknown** object) noexcept override;
    STDMETHODIMP GetPageResourceId(UINT32* id) noexcept override;
    STDMETHODIMP GetPageUrl(BSTR* url) noexcept override;

    // Children (category_children.cpp).

    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept override;
    STDMETHODIMP GetDisplayChildrenAsObjectsAsync(IUnknown*** objects, UINT32* count) noexcept override;
    STDMETHODIMP IsLoadingChildren(BOOL* loading) noexcept override;

protected:
    // The row must outlive the category.
    explicit CzxZvxCategory(const CategoryIdentity& row);

    // Whether the resource experts have been started since construction or the last refresh.
    bool HaveExpertsRun() const noexcept { return m_expertsRun; }

    HRESULT CreateItemViews(UINT32 flags, ItemViews& views) override;
    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;

    // The user has opened the category, so a waiting resource-expert job starts at once.
    void OnNotify3(LPARAM) override;

    // The resource experts will run again, and the next store error will be shown.
    void OnRefresh(LPARAM) override;

    // The steps of a children query that a remote category takes differently, in their order.
    virtual HRESULT CheckTargetAvailable() { return S_OK; }
    virtual WideString GetTargetSystem() { return {}; }
    virtual void OnChildrenListed(IEnumQZIM& /*children*/) {}

private:
    class CAsyncResourceExperts;

    using StoreObjects = std::vector<CqzComPtr<IUnknown>>;

    enum class ExpertMode
    {
        Synchronous,
        Asynchronous,
    };

    void SetHelpUrl(UINT formatId, UINT pageId);

    HRESULT OfferCreateNew(UINT32 flags, IzxHostItemSink& sink, UINT32& position);
    bool IsLoading() noexcept;
    void OnCreateNew();
    void OnUpdateCreateNew(CommandState& state);

    HRESULT ListChildren(IUnknown*** objects, UINT32* count, ExpertMode mode) noexcept;
    HRESULT QueryChildObjects(IzxsConfiguration& configuration, StoreObjects& children);
    void RunOldExperts(IzxsConfiguration& configuration, IzxsResourceExperts& experts, const WideString& system);
    void QueueResourceExperts(IzxsResourceExperts& experts, const GUID& storeClass);
    void EndLoading() noexcept;

    WideString Name() const;

    const CategoryIdentity& m_row;
    bool m_createNewEnabled = false;
    WideString m_helpUrl;

    mutable Hallmere::CqzCS m_nameLock;
    WideString m_name;

    CqzComPtr<IzxsObjectQuery> m_objectQuery;
    std::atomic<bool> m_expertsRun = false;
    bool m_oldExpertsPending = true; // until the first children have been listed

    // Shared with the resource-expert jobs. A refresh can queue a second one while the first still runs.
    std::optional<qz::pkw::osdep::Event> m_childrenEvent; // made before the first job
    std::atomic<int> m_loadingJobs = 0;
};
