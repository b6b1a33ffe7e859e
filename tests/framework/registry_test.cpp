#include "tests/framework/framework_test.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID Widget = NumberedGuid(20);
constexpr GUID Gadget = NumberedGuid(10);
constexpr GUID Broken = NumberedGuid(30);
constexpr GUID Special = NumberedGuid(1);
constexpr GUID Ordinary = NumberedGuid(2);
constexpr GUID Refused = NumberedGuid(3);

template <wchar_t Letter>
class Named : public CzxItemUI
{
    STDMETHODIMP GetName(BSTR* name) noexcept override
    {
        *name = BstrHolder(WideString(1, Letter)).Detach();
        return S_OK;
    }
};

class Refusing : public CzxItemUI
{
    HRESULT Initialize(const GUID&, IzxsObject*, IzxsStorage*, IzxHostUI*, CzxProvider&) override
    {
        return E_ACCESSDENIED;
    }
};

class Throwing : public CzxItemUI
{
    void OnCreated(IUnknown*) override { throw std::bad_alloc(); }
};

constexpr CzxpBindableItemInfo RemoteOnly(CzxpBindableItemInfo registration)
{
    registration.systemFilter = SystemFilter::Only;
    registration.systemName = L"far";
    return registration;
}

constexpr CzxpBindableItemInfo Needing(const GUID& iid, CzxpBindableItemInfo registration)
{
    registration.bindGuid = iid;
    return registration;
}

constexpr CzxpBindableItemInfo AlsoUntyped(CzxpBindableItemInfo registration)
{
    registration.untypedPredicate = [](const QZIM& item) { return item.instance == Ordinary; };
    return registration;
}

constexpr CzxpBindableItemInfo Table[] = {
    CzxpItemUIInfoT<Named<L'S'>>(Widget, Special),
    CzxpItemUIInfoT<Refusing>(Widget, Refused),
    RemoteOnly(CzxpItemUIInfoT<Named<L'R'>>(Widget)),
    AlsoUntyped(CzxpItemUIInfoT<Named<L'W'>>(Widget)),
    CzxpItemUIInfoT<Refusing>(Gadget, Refused),
    CzxpItemUIInfoT<Throwing>(Broken),
    CzxpItemUIInfoT<Named<L'1'>>(Broken, Special, ItemRole::Secondary),
    Needing(IID_IzxItemUI, CzxpItemUIInfoT<Named<L'0'>>(GUID{}, Special, ItemRole::Secondary)),
};

class ItemRegistry : public FrameworkTest
{
protected:
    void SetUp() override { StartWith(Table); }

    CqzComPtr<IUnknown> Create(const QZIM& item)
    {
        CqzComPtr<IUnknown> itemUI;
        m_result = Provider().CreateItemUI(&item, nullptr, itemUI.Put());
        return itemUI;
    }

    static std::wstring NameOf(const CqzComPtr<IUnknown>& itemUI)
    {
        BstrHolder name;
        if (itemUI)
            Query<IzxItemUI>(itemUI)->GetName(name.Put());
        return std::wstring(name.View());
    }

    HRESULT m_result = S_OK;
};

} // namespace

TEST_F(ItemRegistry, TheFirstRegistrationThatServesAnItemAndSucceedsMakesIt)
{
    CQZIM derived(NumberedGuid(99), Ordinary);
    SetQZIMGuids(derived, std::array{Gadget, Widget});

    const struct
    {
        const char* what;
        CQZIM item;
        HRESULT result;
        std::wstring name;
    } cases[] = {
        {"by instance", {Widget, Special}, S_OK, L"S"},
        {"any instance", {Widget, Ordinary}, S_OK, L"W"},
        {"by system", {Widget, Ordinary, L"far"}, S_OK, L"R"},
        {"after a refusal", {Widget, Refused}, S_OK, L"W"},
        {"by a further type", derived, S_OK, L"W"},
        {"only a refusal", {Gadget, Refused}, E_FAIL, L""},
        {"an exception", {Broken, Special}, E_OUTOFMEMORY, L""},
        {"not served", {Gadget, Ordinary}, S_FALSE, L""},
        {"no type", {GUID_NULL, Special}, S_FALSE, L""},
        {"no type, but claimed", {GUID_NULL, Ordinary}, S_OK, L"W"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(NameOf(Create(each.item)), each.name);
        EXPECT_EQ(m_result, each.result);
        EXPECT_TRUE(Provider().GetBoundItems().empty());
    }
}

TEST_F(ItemRegistry, TheIndexCountsTheSecondaryItemsThatCanBind)
{
    const auto bound = [&](const CQZIM& item, IUnknown* object) {
        std::wstring names;
        CqzComPtr<IUnknown> itemUI;
        while (Provider().CreateItemUIEx(&item, object, names.size(), nullptr, itemUI.Put()) == S_OK)
            names += NameOf(itemUI);
        return names;
    };

    const auto special = Create(CQZIM(Widget, Special));
    EXPECT_EQ(bound({Broken, Special}, special.Get()), L"01");
    EXPECT_EQ(bound({Broken, Special}, &Host().Context()), L"1") << "the object lacks the interface";
    EXPECT_EQ(bound({Widget, Special}, special.Get()), L"") << "an item does not bind to itself";
    EXPECT_EQ(bound({Broken, Ordinary}, special.Get()), L"");
}

TEST_F(ItemRegistry, ListsTypesInTheirOrderAndBindInterfacesApart)
{
    const ItemInfoRegistry registry(Table);
    EXPECT_THAT(registry.GetItemTypeGuids(), ElementsAre(Gadget, Widget, Widget, Widget, Widget, Broken, Broken));
    EXPECT_THAT(registry.GetBindGuids(), ElementsAre(IID_IzxItemUI));
}

TEST_F(ItemRegistry, AnItemLeavesOnlyItsOwnEntryAndAtTheLatestWhenItDies)
{
    const CQZIM item(Widget, Ordinary);
    auto first = Create(item);
    auto second = Create(item);

    Query<IzxItemUI3>(first)->UnregisterFromProvider();
    first.Reset();
    EXPECT_EQ(Query<IUnknown>(Provider().FindBoundItem(item)), second);

    second.Reset();
    EXPECT_FALSE(Provider().FindBoundItem(item));
}

TEST_F(ItemRegistry, ALookUpAsksTheHostAndLeavesNoEmptyEntry)
{
    EXPECT_FALSE(Provider().FindBoundObject(CQZIM(Gadget, Ordinary)));
    EXPECT_TRUE(Provider().GetBoundItems().empty());

    const CQZIM item(Widget, Ordinary);
    EXPECT_TRUE(Provider().FindBoundObject(item));
    EXPECT_FALSE(CzxProvider::FindProviderForItem(&item)) << "the default provider is not searched";

    Calls().Fail("Host.FindItemUI");
    EXPECT_FALSE(Provider().FindBoundObject(item));
}
