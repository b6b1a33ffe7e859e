/*
 * Exercises the COM object wrappers with small classes whose interface maps mix plain, refusing,
 * chained and forwarding entries. Page is the base that Widget chains to, and Carrier serves both
 * as Widget's plug-in and as an aggregating outer object. The first tests query and create plain
 * objects; the later ones build a CQZComPolyObject alone and then inside a Carrier, watching
 * identity, reference counts and destruction.
 */
#include "framework/com/com_poly_object.h"
#include "sdk/item_ui.h"
#include "sdk/item_view.h"

#include <gtest/gtest.h>

namespace
{

class Page : public IzxHelloViewItem, public virtual CQZComRoot
{
public:
    // One count for the whole process, raised by the destruction of a Widget too, so a test must
    // zero it before it measures.
    static inline int s_destroyed = 0;

    static InterfaceMap<Page> GetInterfaceMap() noexcept { return SimpleInterfaceMap<Page, IzxHelloViewItem>(); }
    STDMETHODIMP GetPageResourceId(UINT32*) noexcept override { return E_NOTIMPL; }

    ~Page() { ++s_destroyed; }
};

class Widget : public IzxDeviceOverride, public Page
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    // The order of the entries is what the test checks. A request for IzxMenu ends at its named
    // entry with E_ACCESSDENIED, while the same refusal from a blind entry lets the walk go on to
    // Page and then to the plug-in.
    static InterfaceMap<Widget> GetInterfaceMap() noexcept
    {
        using Entry = InterfaceEntry<Widget>;
        static constexpr Entry Map[] = {
            Entry::Simple<IzxDeviceOverride>(), Entry::Function<IzxMenu, &Widget::Refuse>(),
            Entry::Blind<&Widget::Refuse>(),    Entry::Chain<Page>(),
            Entry::Blind<&Widget::Forward>(),
        };
        return Map;
    }

    STDMETHODIMP GetOverrideString(BSTR*) noexcept override { return E_NOTIMPL; }

    CqzComPtr<IUnknown> plugin;

private:
    HRESULT Refuse(REFIID, void**) { ThrowHResult(E_ACCESSDENIED); }
    // Without a plug-in this gives S_FALSE, which the walk treats as no answer, so the caller ends
    // up with E_NOINTERFACE.
    HRESULT Forward(REFIID iid, void** out) { return plugin ? plugin->QueryInterface(iid, out) : S_FALSE; }
};

class Carrier : public IzxcDataViewCarrier, public CQZComRoot
{
public:
    static InterfaceMap<Carrier> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<Carrier, IzxcDataViewCarrier>();
    }

    STDMETHODIMP NotifyDataChanged() noexcept override { return S_OK; }
    STDMETHODIMP RunDeferredRefresh() noexcept override { return S_OK; }
};

class Unconstructible : public Carrier
{
public:
    Unconstructible() { ThrowHResult(E_FAIL); }
};

CqzComPtr<IUnknown> CreatePolyWidget(IUnknown* outer)
{
    CQZComPolyObject<Widget>* object = nullptr;
    ThrowIfFailed(CQZComPolyObject<Widget>::CreateInstance(outer, &object));
    return object;
}

} // namespace

TEST(ComObject, WalksItsMapInOrderAndEndsOnlyAtTheFailureOfANamedEntry)
{
    const CqzComPtr<Widget> widget = CreateComObject<Widget>();
    EXPECT_EQ(Query<IzxHelloViewItem>(widget).Get(), static_cast<IzxHelloViewItem*>(widget.Get()));
    // Widget inherits IUnknown along two paths, so identity needs one fixed choice: the interface
    // of the map's first entry, even when the question is asked through Page's interface.
    EXPECT_EQ(Query<IUnknown>(Query<IzxHelloViewItem>(widget)).Get(), static_cast<IzxDeviceOverride*>(widget.Get()));

    // Starts as a non-null value, so that the null check below proves that a failed query clears
    // it.
    void* out = &out;
    EXPECT_EQ(widget->QueryInterface(IID_IzxMenu, &out), E_ACCESSDENIED);
    EXPECT_EQ(widget->QueryInterface(IID_IzxcDataViewCarrier, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(widget->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    widget->plugin = CreateComObject<Carrier>();
    EXPECT_EQ(Query<IzxcDataViewCarrier>(widget).Get(), widget->plugin.Get());
}

TEST(ComObject, ReportsAFailedConstructionAsOutOfMemory)
{
    CQZComObject<Unconstructible>* object = nullptr;
    // The constructor throws E_FAIL, but the caller sees E_OUTOFMEMORY: the thrown code does not
    // get through.
    EXPECT_EQ(CQZComObject<Unconstructible>::CreateInstance(&object), E_OUTOFMEMORY);
    EXPECT_EQ(object, nullptr);
}

TEST(ComPolyObject, IsItsOwnIdentityAndLivesUntilItsLastInterfaceGoes)
{
    Page::s_destroyed = 0;
    CqzComPtr<IUnknown> widget = CreatePolyWidget(nullptr);
    CqzComPtr<IzxHelloViewItem> page = Query<IzxHelloViewItem>(widget);
    EXPECT_EQ(Query<IUnknown>(page), widget);

    // The reference held through page must keep the object alive on its own.
    widget.Reset();
    EXPECT_EQ(Page::s_destroyed, 0);
    page.Reset();
    EXPECT_EQ(Page::s_destroyed, 1);
}

TEST(ComPolyObject, CountsAndAnswersThroughTheObjectThatAggregatesIt)
{
    const CqzComPtr<IUnknown> outer = CreateComObject<Carrier>();
    const CqzComPtr<IUnknown> inner = CreatePolyWidget(outer.Get());
    const CqzComPtr<IzxHelloViewItem> page = Query<IzxHelloViewItem>(inner);

    // References taken through page are counted on the outer object: one for outer and one for
    // page make 2, so AddRef gives 3 and the Release through page takes it back to 2.
    EXPECT_EQ(outer->AddRef(), 3u);
    EXPECT_EQ(page->Release(), 2u);
    EXPECT_EQ(Query<IUnknown>(page), outer);
    EXPECT_TRUE(Query<IzxcDataViewCarrier>(page));
    EXPECT_TRUE(Query<IzxDeviceOverride>(page)) << "what the outer object lacks comes from the object's own map";
}
