/*
 * Answers the module's questions to the host: which object belongs to an identity, which icons and
 * configuration to use, and which categories installed products bring. Look-ups go through Answer,
 * which checks the out parameter, lets a planned failure strike, and only then searches. HostCall
 * stands between these helpers, which throw, and the noexcept methods. Changes to items are posted
 * to the UI thread. The context keeps a plain reference to the host, which must therefore outlive
 * every call.
 */
#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/host.h"
#include "standins/host/core/own_items.h"

namespace standin
{
namespace
{

// Stands for an installed product that brings a category, or withdraws one.
class CategorySource : public IzxCategorySource, public CQZComRoot
{
public:
    explicit CategorySource(const GUID& storeClass) : m_storeClass(storeClass) {}

    static InterfaceMap<CategorySource> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<CategorySource, IzxCategorySource>();
    }

    STDMETHODIMP GetCategory(BSTR* storeClass) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(storeClass);
            // Detach gives the string to the caller, who has to free it.
            result = BstrHolder(qz::pkw::GuidToString(m_storeClass)).Detach();
        });
    }

    STDMETHODIMP GetSourceId(GUID* id) noexcept override
    {
        return HostCall([&] { RequireOut(id) = m_storeClass; });
    }

private:
    const GUID m_storeClass;
};

// Pairs each class that EnumClassObjects can be asked for with the list that answers it.
// CreateNew, for example, leads to system.categories.createNew. A further class needs only another
// row.
constexpr std::pair<GUID, std::vector<GUID> CategorySources::*> SourceClasses[] = {
    {CategorySourceClass::Supported, &CategorySources::supported},
    {CategorySourceClass::CreateNew, &CategorySources::createNew},
    {CategorySourceClass::Withdrawn, &CategorySources::withdrawn},
};

HRESULT Enter(std::string_view call, const QZIM* item)
{
    // A success code other than S_OK comes back unchanged; RenewItem relies on that.
    return ThrowIfFailed(Backends::Calls().Enter(call, QZIMToString(Require(item))).result);
}

// Hands out what the look-up finds; E_FAIL when it finds nothing.
template <class I, class LookUp>
HRESULT Answer(std::string_view call, I** out, LookUp lookUp) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(out);
        // Comes before the look-up, so that a planned failure leaves the host's state untouched.
        ThrowIfFailed(Backends::Calls().EnterQuietly(call));
        // The look-up may return a plain pointer or a smart one. Both end up in a CqzComPtr, and
        // Detach passes its reference on to the caller.
        result = CqzComPtr<I>(lookUp()).Detach();
        return result ? S_OK : E_FAIL;
    });
}

// One object serves three interfaces, so the module can get from the context to the icon service
// and the item texts by QueryInterface.
class HostContext : public IzxHostContext, public IzxHostIconService, public IzxHostItemText, public CQZComRoot
{
public:
    explicit HostContext(Host& host) : m_host(host) {}

    static InterfaceMap<HostContext> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<HostContext, IzxHostContext, IzxHostIconService, IzxHostItemText>();
    }

    STDMETHODIMP QueueJob(IzxAsyncJob* job, UINT32, const char* traceName) noexcept override
    {
        return HostCall([&] {
            // The queue gets a wide copy of its own, so the job's name does not depend on the
            // caller's buffer.
            const std::wstring name(WideString(traceName).View());
            // A planned failure throws here, before the job has reached the queue.
            ThrowIfFailed(Backends::Calls().Enter("Host.QueueJob", name).result);
            m_host.Jobs().Queue(Require(job), name);
        });
    }

    STDMETHODIMP FindItemUI(const QZIM* item, IUnknown** itemUI) noexcept override
    {
        return Answer("Host.FindItemUI", itemUI, [&] { return m_host.Items().Get(Require(item)); });
    }

    STDMETHODIMP FindObjectByGuid(REFGUID id, IUnknown** object) noexcept override
    {
        return Answer("Host.FindObjectByGuid", object, [&] {
            // An item already known by this instance wins. Only when there is none is the GUID
            // taken for the identity of a store object.
            const NodePtr known = m_host.Items().FindByInstance(id);
            return known ? known : m_host.Items().Get(CQZIM(ItemType::StoreObject, id));
        });
    }

    STDMETHODIMP GetBoundObject(GUID instance, IzxsObject** object) noexcept override
    {
        return Answer("Host.GetBoundObject", object, [&] { return FindStoreObject(m_host, {}, instance); });
    }

    STDMETHODIMP GetImageList(IzxHostImageList** list) noexcept override
    {
        return Answer("Host.GetImageList", list, [&] { return &m_host.Icons(); });
    }

    // These two come with the module's locks held, and a record says all that the host needs to create its item later.
    STDMETHODIMP SubmitRemoteQZIM(const QZIM* item) noexcept override
    {
        return HostCall([&] { return Enter("Host.SubmitRemoteQZIM", item); });
    }

    STDMETHODIMP AnnounceItem(const QZIM* item) noexcept override
    {
        return HostCall([&] { return Enter("Host.AnnounceItem", item); });
    }

    STDMETHODIMP RenewItem(const QZIM* item) noexcept override
    {
        return HostCall([&] {
            // An unknown item, or a planned success other than S_OK, gives S_FALSE, and nothing is
            // posted.
            if (Enter("Host.RenewItem", item) != S_OK || !m_host.Items().Find(*item))
                return S_FALSE;

            // Captures the host and a copy of the identity, but not this object or the caller's
            // record, as both may be gone when the work runs.
            m_host.Thread().Post([&host = m_host, id = CQZIM(*item)] {
                // The item may have been removed in the meantime, hence the second look-up. The
                // tree is notified in either case.
                if (const NodePtr node = host.Items().Find(id))
                    host.Items().Renew(*node);
                host.Tree().Notify(id, ItemEvent::StateChanged);
            });
            return S_OK;
        });
    }

    STDMETHODIMP EnumClassObjects(REFGUID objectClass, IEnumUnknown** objects) noexcept override
    {
        return Answer("Host.EnumClassObjects", objects, [&] {
            // A class that is not in the table leaves this empty, and an enumerator is made all
            // the same.
            Objects sources;
            for (const auto& [sourceClass, list] : SourceClasses)
            {
                if (sourceClass != objectClass)
                    continue;
                for (const GUID& storeClass : m_host.System().categories.*list)
                    sources.emplace_back(CreateComObject<CategorySource>(storeClass));
            }
            return EnumerateObjects(std::move(sources));
        });
    }

    STDMETHODIMP GetConfiguration(IzxsConfiguration** configuration) noexcept override
    {
        return Answer("Host.GetConfiguration", configuration, [&] {
            // Stays null if the store hands out nothing, which Answer turns into E_FAIL.
            CqzComPtr<IzxsConfiguration> store;
            m_host.Store().Open({}, store.Put());
            return store;
        });
    }

    STDMETHODIMP GetImageObject(IzxHostImage** image) noexcept override
    {
        // The same object that GetImageList hands out, here by its other interface.
        return Answer("Host.GetImageObject", image, [&] { return &m_host.Icons(); });
    }

    STDMETHODIMP GetItemText(IUnknown* item, BSTR* text) noexcept override
    {
        // The item fills the text itself, and its result is passed through. An object without
        // IzxItemUI leaves the text untouched.
        const auto itemUI = Query<IzxItemUI>(item);
        return itemUI ? itemUI->GetName(text) : E_NOINTERFACE;
    }

private:
    Host& m_host;
};

} // namespace

CqzComPtr<IzxHostContext> CreateHostContext(Host& host)
{
    return CreateComObject<HostContext>(host);
}

} // namespace standin
