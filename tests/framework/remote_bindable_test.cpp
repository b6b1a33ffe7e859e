#include "framework/identity/qzim_enumerators.h"
#include "framework/remote/remote_bindable.h"
#include "tests/framework/framework_test.h"

using namespace zx::test;

namespace
{

constexpr GUID Type = NumberedGuid(1);

class RemoteItem : public CzxItemUI, public CzxRmBindable
{
public:
    ~RemoteItem() override { StopObserving(); }

    QZ_COM_DECLARE_UNKNOWN;

    static InterfaceMap<RemoteItem> GetInterfaceMap() noexcept
    {
        using Entry = InterfaceEntry<RemoteItem>;
        static constexpr Entry Map[] = {Entry::Simple<IzxRmBindable>(), Entry::Chain<CzxItemUI>()};
        return Map;
    }

    static inline std::string hooks;

private:
    void OnRemoteLost() override { hooks += '-'; }
    void OnRemoteAvailable() override { hooks += '+'; }
};

// A connection that is late with an event: it keeps its observer after Unadvise.
class LateConnection : public IzxRemoteObject, public CQZComRoot
{
public:
    static InterfaceMap<LateConnection> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<LateConnection, IzxRemoteObject>();
    }

    STDMETHODIMP GetConnectionState(BOOL, UINT32, BOOL, INT32*) noexcept override { return E_FAIL; }
    STDMETHODIMP Unadvise(IzxRemoteObserver*) noexcept override { return S_OK; }
    STDMETHODIMP GetName(BSTR*) noexcept override { return E_NOTIMPL; }

    STDMETHODIMP Advise(IzxRemoteObserver* advised) noexcept override
    {
        observer = advised;
        return S_OK;
    }

    CqzComPtr<IzxRemoteObserver> observer;
};

constexpr CzxpBindableItemInfo Table[] = {CzxpItemUIInfoT<RemoteItem>(Type)};

class RemoteBindable : public FrameworkTest
{
protected:
    void SetUp() override
    {
        RemoteItem::hooks.clear();
        StartWith(Table, R"({"remote": [{"name": "http://127.0.0.2"}, {"name": "http://127.0.0.3"}]})");
    }
};

} // namespace

TEST_F(RemoteBindable, KeepsTheFirstConnectionUntilItDies)
{
    auto item = CreateComObject<RemoteItem>();
    CqzComPtr<IzxRemoteSystem> system;
    EXPECT_EQ(item->Bind(nullptr), E_POINTER);
    EXPECT_EQ(item->GetRemoteInterface(system.Put()), E_FAIL);

    EXPECT_EQ(item->Bind(&Remote(0)), S_OK);
    EXPECT_EQ(item->Bind(&Remote(1)), S_OK);
    EXPECT_EQ(item->GetRemoteInterface(system.Put()), S_OK);
    EXPECT_EQ(system.Get(), &Remote(0));
    EXPECT_EQ(item->GetRemoteState(), ConnectionState::Available);
    EXPECT_EQ(Remote(0).ObserverCount(), 1U);

    item.Reset();
    EXPECT_EQ(Remote(0).ObserverCount() + Remote(1).ObserverCount(), 0U);
}

TEST_F(RemoteBindable, CallsItsHooksWhenTheStateChangesSidesAndNeverAfterItsEnd)
{
    const auto connection = CreateComObject<LateConnection>();
    auto item = CreateComObject<RemoteItem>();
    item->Bind(connection.Get());

    connection->observer->OnRemoteEvent(RemoteEvent::ConnectionChanged + 1, -1, 0);
    for (const INT32 state : {1, 1, 2, -1, -2, 0, 2, 0, -1})
        connection->observer->OnRemoteEvent(RemoteEvent::ConnectionChanged, state, 0);
    EXPECT_EQ(RemoteItem::hooks, "+-+-");

    item.Reset();
    EXPECT_EQ(connection->observer->OnRemoteEvent(RemoteEvent::ConnectionChanged, 1, 0), S_OK);
    EXPECT_EQ(connection->observer->OnRemoteNotice(0), S_OK);
    EXPECT_EQ(RemoteItem::hooks, "+-+-");
}

TEST_F(RemoteBindable, HandsItsConnectionOnToOtherItems)
{
    const auto item = CreateComObject<RemoteItem>();
    item->Bind(&Remote());
    const auto items = CreateComObject<CzxpEnumQZIMOnSTL>(
        std::vector<CQZIM>{{NumberedGuid(99), NumberedGuid(2)}, {Type, NumberedGuid(2)}});
    items->Skip(2);

    item->BindItems(*items);
    EXPECT_EQ(Get<RemoteItem>(Type, NumberedGuid(2)).GetRemoteObject().Get(), &Remote());
    EXPECT_EQ(Calls().Count("Host.AnnounceItem"), 2U);
    EXPECT_EQ(ReadQZIMs(items.Get()).size(), 2U);
}
