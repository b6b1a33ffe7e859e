#include "framework/remote/remote_bindable.h"

#include "framework/identity/qzim_enumerators.h"
#include "framework/provider/provider.h"

// The connection may keep it longer than its owner lives, so the owner cuts it loose.
class CzxRemoteBindableObserver : public IzxRemoteObserver, public CQZComRoot
{
public:
    explicit CzxRemoteBindableObserver(CzxRmBindable& owner) noexcept : m_owner(&owner) {}

    static InterfaceMap<CzxRemoteBindableObserver> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<CzxRemoteBindableObserver, IzxRemoteObserver>();
    }

    void ForgetOwner() noexcept
    {
        const Hallmere::CqzLock lock(m_lock);
        m_owner = nullptr;
    }

    STDMETHODIMP OnRemoteNotice(UINT32 notice) noexcept override
    {
        return Forward([&] { return m_owner->OnRemoteNotice(notice); });
    }

    STDMETHODIMP OnRemoteEvent(INT32 kind, INT32 value, UINT32) noexcept override
    {
        return Forward([&] { return m_owner->OnRemoteEvent(kind, value); });
    }

private:
    template <class Call>
    HRESULT Forward(Call call) noexcept
    {
        // A hook may end in the owner's destruction, which releases this object.
        const CqzComPtr<IUnknown> self = this;
        const Hallmere::CqzLock lock(m_lock);
        return m_owner ? HostCall(call) : S_OK;
    }

    Hallmere::CqzCS m_lock; // held while the owner is called
    CzxRmBindable* m_owner;
};

namespace
{

void BindIfBindable(IUnknown* object, IzxRemoteObject& remote) noexcept
{
    if (const auto bindable = Query<IzxRmBindable>(object))
        bindable->Bind(&remote);
}

void BindNode(IzxHostNode& node, IzxRemoteObject& remote) noexcept
{
    CqzComPtr<IUnknown> object;
    if (SUCCEEDED(node.GetItemObject(object.Put())))
        BindIfBindable(object.Get(), remote);

    CqzComPtr<IEnumUnknown> plugins;
    if (FAILED(node.EnumPlugins(plugins.Put())) || !plugins)
        return;
    while (plugins->Next(1, object.Put(), nullptr) == S_OK)
        BindIfBindable(object.Get(), remote);
}

} // namespace

CzxRmBindable::CzxRmBindable() = default;

CzxRmBindable::~CzxRmBindable()
{
    StopObserving();
}

void CzxRmBindable::StopObserving() noexcept
{
    CqzComPtr<CzxRemoteBindableObserver> observer;
    {
        const Hallmere::CqzLock lock(m_remoteLock);
        std::swap(observer, m_observer);
    }
    if (!observer)
        return;

    observer->ForgetOwner();
    GetRemoteObject()->Unadvise(observer.Get());
}

HRESULT CzxRmBindable::Bind(IzxRemoteObject* remote) noexcept
{
    return HostCall([&] {
        Require(remote);
        const auto observer = CreateComObject<CzxRemoteBindableObserver>(*this);
        {
            const Hallmere::CqzLock lock(m_remoteLock);
            if (m_remote)
                return;
            m_remote = remote;
            m_observer = observer;
        }
        remote->Advise(observer.Get());

        // An event that comes meanwhile is newer than the answer.
        INT32 before = m_state;
        INT32 state = before;
        if (SUCCEEDED(remote->GetConnectionState(TRUE, 0, FALSE, &state)))
            m_state.compare_exchange_strong(before, state);
    });
}

CqzComPtr<IzxRemoteObject> CzxRmBindable::GetRemoteObject() const noexcept
{
    const Hallmere::CqzLock lock(m_remoteLock);
    return m_remote;
}

HRESULT CzxRmBindable::GetRemoteInterface(IzxRemoteSystem** system) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(system);
        const auto remote = GetRemoteObject();
        result = Query<IzxRemoteSystem>(remote).Detach();
        return remote ? S_OK : E_FAIL;
    });
}

HRESULT CzxRmBindable::OnRemoteEvent(INT32 kind, INT32 value)
{
    if (kind != RemoteEvent::ConnectionChanged)
        return S_OK;

    const INT32 previous = m_state.exchange(value);
    if (previous > ConnectionState::Lost && value <= ConnectionState::Lost)
        OnRemoteLost();
    else if (previous < ConnectionState::Available && value >= ConnectionState::Available)
        OnRemoteAvailable();
    return S_OK;
}

void CzxRmBindable::BindItems(IEnumQZIM& items)
{
    items.Reset();
    const std::vector<CQZIM> records = ReadQZIMs(&items);
    items.Reset();

    const auto context = CzxProvider::GetDefaultHostContext();
    if (!context)
        return;

    const auto remote = GetRemoteObject();
    for (const CQZIM& record : records)
    {
        context->AnnounceItem(&record);
        CqzComPtr<IUnknown> itemUI;
        context->FindItemUI(&record, itemUI.Put());
        if (const auto node = Query<IzxHostNode>(itemUI); node && remote)
            BindNode(*node, *remote);
    }
}
