#include "qz/pkw/exception.h"
#include "qz/pkw/service_locator.h"
#include "standins/server/system_web_server.h"
#include "tests/support/shared_folder.h"
#include "tests/support/task_memory_spy.h"
#include "tests/support/tls_front.h"
#include "tests/uixml/documents.h"
#include "uixml/http_getter.h"
#include "uixml/item_manager.h"
#include "uixml/server_url.h"

using enum UixmlResult;
using standin::ServerFault;
using testing::ElementsAre;

namespace
{

// The local system and the remote one have the same documents. Definition N applies to an item that has attribute N.
class ItemManager : public testing::Test
{
protected:
    ItemManager()
    {
        for (const std::string number : {"1", "2", "3"})
        {
            // The order equals the number, so merged properties come out as kind1, kind2, kind3.
            // The caption is a name in braces that the const file resolves.
            const std::string name = "kind" + number;
            Write(name + ".binding.xml", "<?xml version='1.0'?>\n<binding><has sysattr='" + number + "'/></binding>");
            Write(name + ".def.xml", "<item><group id='main'><property id='" + name + "' caption='{" + name +
                                         "}' order='" + number +
                                         "'><numberformat units='V'/></property></group></item>");
            Write(name + ".const.xml", "<uistrings><str name='" + name + "'>Range</str></uistrings>");
        }
        // Only kind1 has a German text; the other kinds fall back on the file without a language.
        Write("kind1.const.de.xml", "<uistrings><str name='kind1'>Gr\u00F6\u00DFe</str></uistrings>");
    }

    void Write(const std::string& name, std::string_view text) const
    {
        m_shared.Files().Write(L"uixml\\sysconfig\\" + WideString(name.c_str()), text);
    }

    static FakeItem MakeItem(const wchar_t* key, std::initializer_list<AttributeId> kinds)
    {
        FakeItem item{{attr::ItemKey, key}};
        for (const AttributeId kind : kinds)
            item.values[kind] = true;
        return item;
    }

    // As the device manager does it.
    UixmlResult Fetch(XmlItemManager& manager, FakeItem item)
    {
        // A manager loads its bindings once; later calls go straight to the item.
        if (const UixmlResult loaded = manager.HasBindings() ? Success : manager.LoadBindings(); loaded != Success)
            return loaded;
        manager.UpdateItemBindings(&item);
        return manager.GetItemDefinition(&item, m_definition);
    }

    std::string Properties() const { return IdsOf(m_definition->groups.at(0)->contents); }

    // The order of these members matters: the server needs the folder, m_web refers into the
    // server, and the manager needs the address. Destruction runs the other way, so the manager is
    // gone before its server.
    const SharedFolder m_shared;
    standin::TargetServer m_target{"127.0.0.2", m_shared.UixmlFolder()};
    standin::HttpServer& m_web = m_target.web.Http();
    const SystemAddress m_remoteAddress = SystemAddress::Parse(L"http://127.0.0.2");
    XmlItemManager m_remote{m_remoteAddress, "de"};
    IntrusivePtr<ItemDefinition> m_definition;
};

} // namespace

TEST_F(ItemManager, GivesTheSameDefinitionFromFilesAndOverHttp)
{
    XmlItemManager local({}, "de");
    ASSERT_EQ(Fetch(local, MakeItem(L"a", {1, 3})), Success);
    // No request has reached the server, so this definition came from the files alone.
    EXPECT_EQ(m_web.CountRequests(), 0U);
    EXPECT_EQ(Properties(), "kind1 kind3 ");
    const std::string fromFiles = XmlOf(*m_definition);
    EXPECT_THAT(fromFiles, testing::ContainsRegex("caption='Gr\u00F6\u00DFe'.*caption='Range'"));

    ASSERT_EQ(Fetch(m_remote, MakeItem(L"a", {1, 3})), Success);
    EXPECT_EQ(XmlOf(*m_definition), fromFiles);
}

TEST_F(ItemManager, AsksOnlyForWhatItHasNotCached)
{
    for (const wchar_t* key : {L"a", L"b", L"c"})
        ASSERT_EQ(Fetch(m_remote, MakeItem(key, {1, 2})), Success);
    ASSERT_EQ(Fetch(m_remote, MakeItem(L"d", {1, 2, 3})), Success);

    EXPECT_EQ(Properties(), "kind1 kind2 kind3 ");
    // Three items of the same kinds cause a single request for definitions, and the fourth asks
    // just for kind3, the one it adds.
    EXPECT_THAT(m_web.Requests(), ElementsAre("/qzsysapi/itembindings", "/qzsysapi/itemdefs?items=kind1,kind2&loc=de",
                                              "/qzsysapi/itemdefs?items=kind3&loc=de"));
}

TEST_F(ItemManager, EncodesNamesInTheQueryAndKnowsItsTarget)
{
    // The name contains characters with a meaning in a query, including the comma that separates
    // names there. Unencoded, it would be read as several names or as another loc parameter.
    Write("a b&loc=x,#.binding.xml", "<binding><has sysattr='4'/></binding>");
    Write("a b&loc=x,#.def.xml", "<item><group caption='{targetaddress}'/></item>");
    XmlItemManager manager(m_remoteAddress, "");

    ASSERT_EQ(Fetch(manager, MakeItem(L"a", {4})), Success);
    // The manager was created with an empty language, and the request asks for "en".
    EXPECT_EQ(m_web.Requests().back(), "/qzsysapi/itemdefs?items=a%20b%26loc%3Dx%2C%23&loc=en");
    EXPECT_EQ(m_definition->groups.at(0)->caption.View(), "127.0.0.2");
}

TEST_F(ItemManager, TellsWhenTheBindingsOfAnItemChange)
{
    const auto update = [&](FakeItem item) {
        // Starts as true, so that a call that fails to set it is noticed where false is expected.
        bool changed = true;
        const bool applies = m_remote.UpdateItemBindings(&item, &changed);
        return std::pair(applies, changed);
    };
    ASSERT_EQ(m_remote.LoadBindings(), Success);

    // An item without a key cannot be remembered, even though a binding applies to it.
    EXPECT_EQ(update({{1, true}}), std::pair(false, false));
    EXPECT_EQ(update(MakeItem(L"a", {})), std::pair(false, false));
    EXPECT_EQ(Fetch(m_remote, MakeItem(L"a", {})), UnknownItem);
    EXPECT_EQ(update(MakeItem(L"a", {1})), std::pair(true, true));
    // Keys ignore case, so this is the same item with the same bindings.
    EXPECT_EQ(update(MakeItem(L"A", {1})), std::pair(true, false));
    EXPECT_EQ(update(MakeItem(L"a", {2})), std::pair(true, true));
    EXPECT_EQ(update(MakeItem(L"a", {})), std::pair(false, true));

    // The item was known before and now has an empty set of bindings, which gives an empty
    // definition. Above, the same call for an item that never had a binding gave UnknownItem.
    ASSERT_EQ(Fetch(m_remote, MakeItem(L"a", {})), Success);
    EXPECT_TRUE(m_definition->groups.empty());
    EXPECT_FALSE(m_remote.UpdateItemBindings(nullptr));
    EXPECT_EQ(m_remote.GetItemDefinition(nullptr, m_definition), UnknownItem);
}

TEST_F(ItemManager, MovesTheBindingsToANewKey)
{
    FakeItem before = MakeItem(L"old", {1});
    FakeItem after = MakeItem(L"new", {2});
    ASSERT_EQ(Fetch(m_remote, before), Success);
    ASSERT_EQ(Fetch(m_remote, after), Success);

    // The bindings of "old" replace those that "new" already had, so kind1 is expected below and
    // not kind2. The next call changes only the case of the key and must not delete the entry it
    // is moving, and the third names an unknown key and must leave "new" untouched.
    m_remote.RekeyItem(L"old", L"new");
    m_remote.RekeyItem(L"new", L"NEW");
    m_remote.RekeyItem(L"unknown", L"new");
    ASSERT_EQ(m_remote.GetItemDefinition(&after, m_definition), Success);
    EXPECT_EQ(Properties(), "kind1 ");
    EXPECT_EQ(m_remote.GetItemDefinition(&before, m_definition), UnknownItem);
    // A failed call clears the definition that an earlier one left in the variable.
    EXPECT_FALSE(m_definition);
}

TEST_F(ItemManager, CachesNothingOfABadDocument)
{
    const FakeItem item = MakeItem(L"a", {1, 2});
    // Both kinds arrive in one document, so a fault in kind2 spoils kind1 as well. Nothing is kept
    // from the four attempts, and each has to ask for both kinds again, as the count at the end
    // shows.
    Write("kind2.def.xml", "<item><group></item>");
    EXPECT_EQ(Fetch(m_remote, item), MalformedDocument);
    Write("kind2.def.xml", "<item weight='99999999999'/>");
    EXPECT_THROW(Fetch(m_remote, item), exceptions::UnableToConvert);
    Write("kind2.def.xml", "<item><command><launch appid='unregistered'/></command></item>");
    EXPECT_THROW(Fetch(m_remote, item), exceptions::InvalidOperation);
    std::filesystem::remove(m_shared.UixmlFolder() / "kind2.def.xml");
    EXPECT_EQ(Fetch(m_remote, item), FetchFailed);

    EXPECT_FALSE(m_definition);
    EXPECT_EQ(m_web.CountRequests("/qzsysapi/itemdefs?items=kind1,kind2&"), 4U);
}

TEST_F(ItemManager, CachesAllOfADocumentThatLacksADefinition)
{
    // The file for kind2 delivers a definition with the id KIND3 instead. The first reply thus
    // lacks kind2 but fills the cache with kind1 and kind3, and the second request asks for kind2
    // alone.
    Write("kind2.def.xml", "<!-- another -->\n<item id='KIND3'><group><property id='unasked'/></group></item>");
    EXPECT_EQ(Fetch(m_remote, MakeItem(L"a", {1, 2})), DefinitionMissing);
    EXPECT_EQ(Fetch(m_remote, MakeItem(L"a", {1, 2})), DefinitionMissing);
    EXPECT_EQ(m_web.Requests().back(), "/qzsysapi/itemdefs?items=kind2&loc=de");

    ASSERT_EQ(Fetch(m_remote, MakeItem(L"b", {3})), Success);
    // The cached definition from the wrong file is used, and the one in kind3.def.xml is not
    // requested.
    EXPECT_EQ(Properties(), "unasked ");
}

TEST_F(ItemManager, FailsAndLaterRecoversWhenTheServerMisbehaves)
{
    // Loading the bindings can be repeated after a failure with the same manager.
    m_web.SetFault(ServerFault::Error);
    EXPECT_EQ(m_remote.LoadBindings(), FetchFailed);
    m_web.SetFault(ServerFault::None);
    ASSERT_EQ(m_remote.LoadBindings(), Success);

    for (const auto fault : {ServerFault::Error, ServerFault::Garbage, ServerFault::Oversized, ServerFault::Stall})
    {
        // The bindings are loaded by now, so these faults strike the request for definitions. A
        // reply that never comes has to end in FetchFailed too, and no failure may be cached, or
        // the last Fetch could not succeed.
        m_web.SetFault(fault);
        EXPECT_EQ(Fetch(m_remote, MakeItem(L"a", {1})), FetchFailed) << static_cast<int>(fault);
    }
    m_web.SetFault(ServerFault::None);
    EXPECT_EQ(Fetch(m_remote, MakeItem(L"a", {1})), Success);
}

TEST_F(ItemManager, UsesHttpsOnlyWithATrustedCertificateForTheHost)
{
    const TlsFront trusted(m_web, "127.0.0.2");
    const TlsFront untrusted(m_web, "127.0.0.2");
    const TlsFront misnamed(m_web, "other.example");
    // The authorities of the first and the third front are registered, so the second is refused
    // for its issuer and the third for its host name alone.
    m_shared.TrustAuthority(trusted.Authority());
    m_shared.TrustAuthority(misnamed.Authority());

    // With a generous time-out, so that a slow handshake is not taken for a refusal.
    const SystemAddress address = SystemAddress::Parse(L"https://127.0.0.2");
    NarrowString body;
    const auto getThrough = [&](const TlsFront& front) {
        // The address has no port, so MakeBaseUrl takes the one registered here; this is how each
        // call reaches a different front.
        m_target.locator.Register(SvcLocWebServerHttpsPath, front.Port());
        return HttpGetter().Get(MakeBaseUrl(address) + BindingsPath, body, std::chrono::minutes(1));
    };
    constexpr int PeerFailedVerification = 60;
    EXPECT_EQ(getThrough(untrusted), PeerFailedVerification);
    EXPECT_EQ(getThrough(misnamed), PeerFailedVerification);
    // The refusals came during the handshake, before any request was sent.
    EXPECT_EQ(m_web.CountRequests(), 0U);
    // This call comes last because its port stays registered and the manager below connects
    // through it.
    ASSERT_EQ(getThrough(trusted), 0);

    XmlItemManager manager(address, "de");
    ASSERT_EQ(Fetch(manager, MakeItem(L"a", {1})), Success);
    EXPECT_EQ(Properties(), "kind1 ");
}

TEST_F(ItemManager, ReportsAMissingHttpClientAsOutOfMemory)
{
    // The manager already exists here, so the failure shows only when it first tries to load
    // something.
    std::filesystem::remove_all(m_shared.Path() / "qzcurl");
    EXPECT_EQ(m_remote.LoadBindings(), OutOfMemory);
}

// The failure also strikes inside the callbacks of Expat and of the HTTP client.
TEST_F(ItemManager, SurvivesTheFailureOfAnyAllocationWithoutALeak)
{
    FakeItem item = MakeItem(L"a", {1});
    ASSERT_EQ(Fetch(m_remote, item), Success);
    const std::string expected = XmlOf(*m_definition);

    TaskMemorySpy spy;
    std::size_t failures = 0;
    std::size_t reported = 0;
    // The count of failures keeps pace with n as long as the nth allocation takes place. The first
    // round without a failure breaks the equality and ends the loop, so every allocation has had
    // its turn.
    for (std::size_t nth = 1; failures + 1 == nth; ++nth)
    {
        {
            // A new manager has an empty cache, so each round fetches and parses the definition
            // again.
            XmlItemManager manager(SystemAddress::Parse(WideString(m_target.web.Url().c_str())), "de");
            ASSERT_EQ(manager.LoadBindings(), Success);
            manager.UpdateItemBindings(&item);

            IntrusivePtr<ItemDefinition> definition;
            // Armed only now, so that the failure strikes GetItemDefinition and not the
            // preparation. It is disarmed right after the call, because the checks that follow
            // allocate too.
            spy.FailAllocation(nth);
            const UixmlResult result = manager.GetItemDefinition(&item, definition);
            failures += spy.HasFailed();
            spy.FailAllocation(0);

            // The first allocation is the item's own, for its key. A string gets over a failure to reserve room.
            if (result != Success)
            {
                ++reported;
                EXPECT_EQ(result, nth == 1 ? UnknownItem : OutOfMemory) << nth;
                // The same manager has to succeed at the second attempt, which shows that the
                // failure left nothing broken behind.
                ASSERT_EQ(manager.GetItemDefinition(&item, definition), Success);
            }
            EXPECT_EQ(XmlOf(*definition), expected);
        }
        // The manager and the definition were destroyed with the inner block, so a block that is
        // still alive has leaked.
        ASSERT_EQ(spy.LiveBlocks(), 0U) << nth;
    }
    // Makes sure that the loop really met failures that were reported, and did not end early or
    // see them all absorbed.
    EXPECT_GT(reported, 20U);
}

TEST_F(ItemManager, FindsTheWebServerThroughTheLocatorOrOnTheDefaultPort)
{
    const auto urlOf = [](const SystemAddress& address) { return std::string(MakeBaseUrl(address).View()); };
    const SystemAddress plain{.host = L"127.0.0.2", .kind = AddressKind::Remote};
    const SystemAddress secure = SystemAddress::Parse(L"https://127.0.0.2");

    // A port in the address takes precedence over the locator and the default.
    EXPECT_EQ(urlOf(SystemAddress::Parse(L"https://127.0.0.2:7")), "https://127.0.0.2:7");
    EXPECT_EQ(urlOf(secure), "https://127.0.0.2:443");
    m_target.locator.Register(SvcLocWebServerHttpsPath, 8443);
    EXPECT_EQ(urlOf(secure), "https://127.0.0.2:8443");
    EXPECT_EQ(urlOf(plain), m_target.web.Url());

    m_target.locator.Unregister(SvcLocWebServerHttpPath);
    // An address without a scheme turns to HTTPS once HTTP is no longer registered. One that says
    // http keeps its scheme, as the next line shows, and falls back on port 80.
    EXPECT_EQ(urlOf(plain), "https://127.0.0.2:8443");
    EXPECT_EQ(urlOf(m_remoteAddress), "http://127.0.0.2:80");

    WebServerEndpoint endpoint;
    EXPECT_EQ(MakeBaseUrl({.host = L"127.0.0.3", .kind = AddressKind::Remote}, &endpoint).View(),
              "http://127.0.0.3:80");
    EXPECT_EQ(endpoint.lookupStatus, SvcLocResult::Unreachable);
}
