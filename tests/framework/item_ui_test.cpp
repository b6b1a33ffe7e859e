/*
 * Tests the item UI from the host's side: clipboard formats, refresh notices, keys, help, icons,
 * attributes and routee items. OpenItem overrides the protected hooks with counters and settable
 * data, and the fixture creates one through the registry and keeps a pointer to it. Drop and
 * Formats read the clipboard data as another program would, while most other tests call the item's
 * interface methods and then check the counters, the results or the messages posted to its views.
 */
#include "framework/clipboard/drag_data.h"
#include "framework/clipboard/format_enumerator.h"
#include "framework/item/data_view_carrier.h"
#include "qz/pkw/osdep/plain_unknown.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/shared_resources.h"
#include "tests/framework/framework_test.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID Type = NumberedGuid(1);
constexpr GUID Id = NumberedGuid(2);

class OpenItem : public CzxDataViewCarrier
{
public:
    using CzxItemUI::m_contextHelp;
    using CzxItemUI::m_offersOpc;
    using CzxItemUI::SetIconId;

    const wchar_t* text = nullptr;
    int refreshes = 0;
    int deletes = 0;
    std::vector<CqzComPtr<IzxItemUIAttribute>> attributes;

private:
    // Copies the smart pointers, so whoever collects holds references of its own and the test can
    // clear its list afterwards.
    void CollectAttributes(std::vector<CqzComPtr<IzxItemUIAttribute>>& collected) override { collected = attributes; }

    // Without a text the answer is S_FALSE, which the clipboard code has to turn into a failure
    // and not into an empty string. The caller takes ownership of the BSTR.
    HRESULT GetClipboardText(BSTR* out) override
    {
        *out = BstrHolder(text).Detach();
        return text ? S_OK : S_FALSE;
    }

    std::optional<WideString> GetOpcText() override { return L"opc://tag"; }

    HRESULT Refresh(bool) override
    {
        ++refreshes;
        return S_OK;
    }

    HRESULT OnDelete(bool) override
    {
        ++deletes;
        return S_OK;
    }

    // Reached through the Expanded event, to show that an exception in a hook becomes E_FAIL and
    // does not escape to the host.
    void OnNotify3(LPARAM) override { throw std::runtime_error("a hook failed"); }
};

constexpr CzxpBindableItemInfo Table[] = {CzxpItemUIInfoT<OpenItem>(Type)};

class ItemUI : public FrameworkTest
{
protected:
    void SetUp() override
    {
        // The host must be running with the table before the item can be looked up.
        StartWith(Table);
        m_item = &Get<OpenItem>(Type, Id);
    }

    // As a drop target would read it. Throws the failure.
    std::string Drop(UINT format)
    {
        const auto data = CreateComObject<CzxuDragData>();
        data->SetItem(m_item->AsUnknown());
        CqzFORMATETC request(format);
        STGMEDIUM medium{};
        ThrowIfFailed(data->GetData(&request, &medium));
        // The handle of fixed global memory is the pointer itself, so no lock is needed. The
        // bytes, terminator included, are copied before the medium is released.
        std::string bytes(static_cast<char*>(medium.hGlobal), ::GlobalSize(medium.hGlobal));
        ::ReleaseStgMedium(&medium);
        return bytes;
    }

    std::vector<UINT> Formats()
    {
        CqzComPtr<IEnumFORMATETC> formats;
        ThrowIfFailed(m_item->EnumClipboardFormats(DATADIR_GET, formats.Put()));
        std::vector<UINT> ids;
        for (FORMATETC format; formats->Next(1, &format, nullptr) == S_OK;)
            ids.push_back(format.cfFormat);
        return ids;
    }

    OpenItem* m_item = nullptr;
};

using ItemUIInJapanese = ItemUI;

// Adds two zero bytes, which make up one UTF-16 terminator; each wide character takes two bytes on
// Windows.
std::string Terminated(std::wstring_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size()) + '\0' + '\0';
}

} // namespace

TEST_F(ItemUI, OffersItsIdentityAndTextAndTheOptionalFormatsOnlyWhenItHasThem)
{
    const UINT guid = ::RegisterClipboardFormatW(L"QzZVX");
    const UINT qzim = ::RegisterClipboardFormatW(L"QzZVX_QZIM");
    const UINT opc = ::RegisterClipboardFormatW(L"QzOPC");
    m_item->text = L"Pump";

    // The order is part of the expectation, since a drop target may take the first format that it
    // understands. The OPC format, once offered, comes after the two identity formats and before
    // the texts.
    EXPECT_THAT(Formats(), ElementsAre(guid, qzim, CF_UNICODETEXT, CF_TEXT));
    // The raw 16 bytes of the instance GUID. The type is only found in the text form checked next.
    EXPECT_EQ(Drop(guid), std::string(reinterpret_cast<const char*>(&Id), sizeof(Id)));
    EXPECT_EQ(Drop(qzim), Terminated(QZIMToString(CQZIM(Type, Id))));
    EXPECT_EQ(Drop(CF_UNICODETEXT), Terminated(L"Pump"));
    EXPECT_EQ(Drop(CF_TEXT), std::string("Pump") + '\0');
    // HostCall turns the failure thrown by Drop into a code. A format that is not offered gives
    // E_UNEXPECTED, unlike an offered text that cannot be rendered, which gives E_FAIL.
    EXPECT_EQ(HostCall([&] { Drop(opc); }), E_UNEXPECTED);

    m_item->m_offersOpc = true;
    EXPECT_THAT(Formats(), ElementsAre(guid, qzim, opc, CF_UNICODETEXT, CF_TEXT));
    EXPECT_EQ(Drop(opc), Terminated(L"opc://tag"));
}

TEST_F(ItemUI, WithoutATextRendersNone)
{
    EXPECT_EQ(HostCall([&] { Drop(CF_TEXT); }), E_FAIL);
    EXPECT_EQ(HostCall([&] { Drop(CF_UNICODETEXT); }), E_FAIL);
}

TEST_F(ItemUIInJapanese, GivesAnsiTextTheBytesThatItNeeds)
{
    // The expected bytes hold only in code page 932, so the test stops at once under another one.
    // The alias of the fixture gives this test a suite name of its own.
    ASSERT_EQ(::GetACP(), 932U);
    m_item->text = L"\u65E5\u672C";
    // Two characters need four bytes here, so a buffer sized by the number of characters would cut
    // the text in half.
    EXPECT_EQ(Drop(CF_TEXT), std::string("\x93\xFA\x96\x7B") + '\0');
}

TEST_F(ItemUI, TheFormatEnumeratorRefusesDuplicatesOverflowAndLongSkips)
{
    const auto formats = CreateComObject<CzxIEnumFORMATETC>();
    for (CLIPFORMAT id = 1; id <= 20; ++id)
        ASSERT_EQ(formats->Add(id), S_OK);
    // The enumerator is full with 20 formats, yet a duplicate still gets S_FALSE: it is recognized
    // before the room is checked. Only a new format runs out of space.
    EXPECT_EQ(formats->Add(20), S_FALSE);
    EXPECT_EQ(formats->Add(21), E_OUTOFMEMORY);

    // A skip past the end must leave the position alone. The next skip of 18 then leaves 2 of the
    // 20, so asking for 3 fetches 2 and returns S_FALSE, with format 20 as the last.
    EXPECT_EQ(formats->Skip(21), S_FALSE);
    EXPECT_EQ(formats->Skip(18), S_OK);
    FORMATETC rest[3];
    ULONG fetched = 0;
    EXPECT_EQ(formats->Next(3, rest, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2U);
    EXPECT_EQ(rest[1].cfFormat, 20);
}

TEST_F(ItemUI, TellsItsViewsOfChangesOnlyWhileOneIsShown)
{
    const auto posted = [&] { return ViewMessages(MessageName::RefreshViewWindows).size(); };
    // With no view shown, the change is only remembered. Two changes are made, yet showing the
    // view posts a single message.
    EXPECT_EQ(m_item->NotifyDataChanged(), S_FALSE);
    m_item->NotifyDataChanged();
    EXPECT_EQ(posted(), 0U);

    m_item->Notify(HostEvent::ViewShown, 0);
    EXPECT_EQ(posted(), 1U);
    m_item->NotifyDataChanged();
    EXPECT_EQ(posted(), 2U);
    EXPECT_EQ(ViewMessages().back().delivery, Delivery::Post);

    // Nothing changed between hiding and showing, so the count stays at 2: the remembered change
    // was used up by the first showing.
    m_item->Notify(HostEvent::ViewHidden, 0);
    m_item->Notify(HostEvent::ViewShown, 0);
    EXPECT_EQ(posted(), 2U);
}

TEST_F(ItemUI, RunsADeferredRefreshOnceAndForgetsItWhenHidden)
{
    m_item->Notify(HostEvent::ViewShown, 0);
    // With FALSE nothing is deferred, so there is nothing to run afterwards.
    m_item->Notify(HostEvent::Refresh, FALSE);
    EXPECT_EQ(m_item->RunDeferredRefresh(), S_FALSE);

    m_item->Notify(HostEvent::Refresh, TRUE);
    EXPECT_EQ(m_item->RunDeferredRefresh(), S_OK);
    EXPECT_EQ(m_item->RunDeferredRefresh(), S_FALSE);

    // Deferred again, but hiding the view drops the request. The count of 1 at the end therefore
    // comes from the one deferred refresh that was run.
    m_item->Notify(HostEvent::Refresh, TRUE);
    m_item->Notify(HostEvent::ViewHidden, 0);
    m_item->Notify(HostEvent::ViewShown, 0);
    m_item->RunDeferredRefresh();
    EXPECT_EQ(m_item->refreshes, 1);
}

TEST_F(ItemUI, TheDeleteKeyDeletesOnlyADeletableItem)
{
    // Three conditions are tried in turn: the item lacks the flag, then the message is a key
    // release, and only then do both fit. The counter shows that the first two did not reach the
    // hook.
    EXPECT_EQ(m_item->HandleKeyMessage(WM_KEYDOWN, VK_DELETE, 0), S_FALSE);
    m_item->SetStateFlags(ItemState::Deletable);
    EXPECT_EQ(m_item->HandleKeyMessage(WM_KEYUP, VK_DELETE, 0), S_FALSE);
    EXPECT_EQ(m_item->HandleKeyMessage(WM_KEYDOWN, VK_DELETE, 0), S_OK);
    EXPECT_EQ(m_item->deletes, 1);
}

TEST_F(ItemUI, AnswersEventsAndHelpByKind)
{
    // A reserved but known event is accepted, while a value beyond the known ones gives S_FALSE.
    EXPECT_EQ(m_item->Notify(HostEvent::Reserved6, 0), S_OK);
    EXPECT_EQ(m_item->Notify(HostEvent{9}, 0), S_FALSE);
    EXPECT_EQ(m_item->Notify(HostEvent::Expanded, 0), E_FAIL) << "the hook's exception";

    m_item->m_contextHelp = {L"pump.chm", 12};
    BstrHolder path;
    UINT32 context = 0;
    // No overview help has been set, which is not an error, whereas a reserved kind is an invalid
    // argument.
    EXPECT_EQ(m_item->GetHelpInfo(HelpType::Overview, path.Put(), &context), S_FALSE);
    EXPECT_EQ(m_item->GetHelpInfo(HelpType::Reserved2, path.Put(), &context), E_INVALIDARG);
    EXPECT_EQ(m_item->GetHelpInfo(HelpType::Context, path.Put(), &context), S_OK);
    EXPECT_EQ(path.View(), L"pump.chm");
    EXPECT_EQ(context, 12U);
}

TEST_F(ItemUI, HasTheHostLayItsOverlayOverItsIcon)
{
    HICON normal = nullptr;
    HICON selected = nullptr;
    EXPECT_EQ(GetItemIcons(m_item, &normal, &selected), E_FAIL);
    EXPECT_EQ(m_item->GetIcon(IconKind{4}, &normal), E_FAIL);
    EXPECT_EQ(LoadIconResource(nullptr, -5, &normal), E_NOTIMPL);

    // Kept for comparing handles: the checks below expect the same icon to come back as the same
    // handle.
    const HICON plain = LoadIconById(SharedIcon::Device);
    ASSERT_NE(plain, nullptr);
    m_item->SetIconId(IconKind::Normal, SharedIcon::Device);
    m_item->SetIconId(IconKind::NormalOverlay, SharedIcon::ErrorOverlay);
    ASSERT_EQ(GetItemIcons(m_item, &normal, &selected), S_OK);
    // The overlay belongs to the normal icon only. The selected icon has no id of its own and
    // falls back to the plain device icon.
    EXPECT_NE(normal, plain);
    EXPECT_EQ(normal, LoadOverlayIcon(&Provider(), SharedIcon::Device, SharedIcon::ErrorOverlay));
    EXPECT_EQ(selected, plain);

    // Makes the host's image service fail, to show that the icons depend on it even when their ids
    // are set.
    Calls().Fail("Host.GetImageObject");
    EXPECT_EQ(GetItemIcons(m_item, &normal, nullptr), E_FAIL);
}

TEST_F(ItemUI, EnumeratesItsAttributesAndHoldsThemNoLongerThanTheEnumerator)
{
    CqzComPtr<IzxEnumItemUIAttributes> all;
    EXPECT_EQ(m_item->EnumAttributes(all.Put()), S_FALSE);

    CqzIUnknown<IzxItemUIAttribute> first;
    CqzIUnknown<IzxItemUIAttribute> second;
    m_item->attributes = {&first, &second};
    ASSERT_EQ(m_item->EnumAttributes(all.Put()), S_OK);
    // From here on only the enumerator holds the attributes on the item's behalf.
    m_item->attributes.clear();

    const auto next = [](IzxEnumItemUIAttributes& from) {
        CqzComPtr<IzxItemUIAttribute> attribute;
        from.Next(1, attribute.Put(), nullptr);
        return attribute.Get();
    };
    // Moves only this enumerator. The clone made next still starts at the first attribute, as its
    // own read shows.
    EXPECT_EQ(all->Skip(1), S_OK);
    CqzComPtr<IzxEnumItemUIAttributes> clone;
    ASSERT_EQ(all->Clone(clone.Put()), S_OK);
    EXPECT_EQ(next(*all), &second);
    EXPECT_EQ(next(*all), nullptr);
    // The clone must keep the attributes alive without the enumerator that it came from.
    all.Reset();
    EXPECT_EQ(next(*clone), &first);
    clone.Reset();
    // Each object is left with just its initial reference, so both releases return 0. A reference
    // leaked by an enumerator would make the sum larger.
    EXPECT_EQ(first.Release() + second.Release(), 0U);
}

TEST_F(ItemUI, JoinsTheItemsOfItsRoutees)
{
    struct Routee : CzxItemUI
    {
        // Writes the flags it receives into the instance GUID, so the returned record shows what
        // the router passed on. The record owns its string, and the caller has to clear it.
        STDMETHODIMP GetRouteeItems(UINT32 flags, UINT32* count, QZIM** items) noexcept override
        {
            *count = 1;
            *items = AllocateTaskArray<QZIM>(1).Detach();
            **items = CQZIM(Type, NumberedGuid(flags), L"far").Detach();
            return S_OK;
        }
    };
    const auto routee = CreateComObject<Routee>();
    // The same routee is added twice and must be asked twice. The plain item between them has no
    // items to give and must not end the collection.
    for (IUnknown* each : {routee->AsUnknown(), Get(Type, Type).AsUnknown(), routee->AsUnknown()})
        m_item->CzxRouter<IzxItemUI>::AddRoutee(each);

    UINT32 count = 0;
    TaskMemPtr<QZIM> items;
    ASSERT_EQ(m_item->GetRouteeItems(0, &count, items.Put()), S_OK);
    const std::span records(items.Get(), count);
    // The item itself is asked with flags of 0, so the Routed flag in the result was added on the
    // way to the routees.
    const CQZIM expected(Type, NumberedGuid(FillFlags::Routed), L"far");
    EXPECT_THAT(std::vector<CQZIM>(records.begin(), records.end()), ElementsAre(expected, expected));
    // The records own strings of their own, so they are cleared while the array still exists.
    std::ranges::for_each(records, ClearQZIM);
}
