/*
 * Checks the tree that the manager builds from described devices: the order of siblings, the
 * parent each device hangs under, the names shown, the property texts gathered and the definitions
 * bound. Most tests hand their devices to StartWith and compare the children or the printed
 * listing. The last test takes the same steps one by one, because it has to replace a document
 * between installing and starting.
 */
#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "tests/devices/manager/manager_test.h"
#include "uixml/model/item_definition.h"

using namespace zx::test;

namespace
{

class DeviceTree : public ManagerTest
{
protected:
    static CQZIM ParentOf(const NodePtr& item)
    {
        CqzComPtr<IEnumQZIM> parents;
        EXPECT_EQ(Query<IzxItemUI3>(item)->EnumParents(parents.Put()), S_OK);
        // Calling at(0) makes an item without a parent fail the test with an exception instead of
        // reading past the end.
        return ReadQZIMs(parents.Get()).at(0);
    }
};

TEST_F(DeviceTree, OrdersSiblingsByRoleKindPositionAndName)
{
    const auto other = [](std::wstring id, Attributes attributes = {}) {
        // Fills in the kind only where the caller gave none, so late and early keep theirs.
        attributes.try_emplace(attr::Kind, DeviceKind::InstrumentBus);
        return Device(std::move(id), std::move(attributes));
    };
    // The leading letters run against the expected order, so sorting by name alone would fail. The
    // system device comes first despite its position, then devices without a kind, ports, USB and
    // the chassis. Among the rest, those without a position come first, by name with numbers
    // compared as numbers: Dev2 before dev10, Probe 9 before Probe 11. Positions 3 and 4 close the
    // list.
    StartWith({
        other(L"late", {{attr::Position, 4}, {attr::Kind, DeviceKind::Backplane}}),
        other(L"early", {{attr::Position, 3}, {attr::Kind, DeviceKind::Sensor}}),
        other(L"dev10"),
        other(L"Dev2"),
        other(L"p1", {{attr::DisplayName, L"Probe 11"s}, {attr::UserName, L"same"s}}),
        other(L"p2", {{attr::DisplayName, L"Probe 9"s}, {attr::UserName, L"same"s}}),
        other(L"x chassis", {{attr::IsChassis, true}}),
        Device(L"a usb", {{attr::Kind, DeviceKind::Usb}}),
        Device(L"b port", {{attr::Kind, DeviceKind::Port}}),
        Device(L"c built in"),
        Device(L"z computer", {{attr::ServiceCount, 1},
                               {attr::Service, ServiceKind::System},
                               {attr::Kind, DeviceKind::Backplane},
                               {attr::Position, 1}}),
    });

    EXPECT_THAT(Children(Devices()),
                testing::ElementsAre(L"z computer", L"c built in", L"b port", L"a usb", L"x chassis", L"Dev2", L"dev10",
                                     L"Probe 9 \"same\"", L"Probe 11 \"same\"", L"early", L"late"));
}

TEST_F(DeviceTree, HangsEachDeviceUnderTheParentThatItsLinkAndKindName)
{
    // The modules come before their chassis and in the wrong slot order, so neither may depend on
    // the order of arrival. A parent must match in link and in kind: RACK differs from rack in
    // case, and the two devices without the Backplane kind do not fit either, so these three stay
    // at the top level.
    StartWith({
        Module(L"second", L"rack", 2),
        Module(L"first", L"rack", 1),
        Chassis(L"rack"),
        Module(L"other case", L"RACK", 3),
        Device(L"other kind", {{attr::ParentLink, L"rack"s}, {attr::Kind, DeviceKind::Usb}}),
        Device(L"no kind", {{attr::ParentLink, L"rack"s}}),
        Device(L"hidden", {{Undescribed, true}}),
        NetworkDevice(L"far"),
    });

    // The number before a name is the position that Module sets. It is shown without a chassis
    // too, and puts the device behind its siblings that have none.
    EXPECT_EQ(Listing(),
              L"rack\n  1: first\n  2: second\nno kind\nother kind\n3: other case\nNetwork Devices\n  far\n");
    EXPECT_EQ(ParentOf(Item(L"first")), Item(L"rack")->Id());
    EXPECT_EQ(ParentOf(Item(L"other case")), Devices()->Id());
    EXPECT_EQ(ParentOf(Item(L"far")), Item(L"Network Devices")->Id());
    EXPECT_EQ(ParentOf(Item(L"Network Devices")), Devices()->Id());

    const auto manager = Manager();
    CqzComPtr<IEnumQZIM> children;
    CQZIM parent;
    EXPECT_EQ(manager->HasChildren(Item(L"first")->Id().instance), S_FALSE);
    EXPECT_EQ(manager->HasChildren(GUID_NULL), E_INVALIDARG);
    EXPECT_EQ(manager->EnumChildren(CategoryId::Data, children.Put()), E_INVALIDARG);
    EXPECT_EQ(manager->GetParent(CategoryId::Data, &parent), E_INVALIDARG);
    // For a key that is not one of its devices, RemoveDevice gives S_FALSE where the calls above
    // give E_INVALIDARG. S_FALSE passes a SUCCEEDED check, so a caller has to compare the value
    // itself.
    EXPECT_EQ(manager->RemoveDevice(CategoryId::Data), S_FALSE);
}

TEST_F(DeviceTree, FallsBackFromNamesToIdsButShowsNoGuidAsAUserName)
{
    const std::wstring guid = L"{0A1B2C3D-0000-4000-8000-000000000001}";
    const std::wstring nullGuid = L"{00000000-0000-0000-0000-000000000000}";
    // A GUID id replaces a missing display name, as for the second expert's device, but is not
    // added behind one that is there, as for Meter. The all-zero GUID gives Unknown with the id in
    // quotes. An empty user name counts as none, so Scope is followed by its id.
    StartWith({
        Device(guid, {{attr::DisplayName, L"Meter"s}}),
        Device(guid, {}, L"second"),
        Device(nullGuid),
        Device(L"id", {{attr::DisplayName, L"Scope"s}, {attr::UserName, L""s}}),
    });

    EXPECT_THAT(Children(Devices()),
                testing::UnorderedElementsAre(L"Meter", guid, L"Unknown \"" + nullGuid + L'"', L"Scope \"id\""));
}

TEST_F(DeviceTree, GathersThePropertyTextsOfTheDevicesThatOfferThem)
{
    // The count promises far more texts than the three that exist, so it cannot serve as a size to
    // reserve or as the only end of the loop. The empty text in the middle is skipped without
    // ending the search, which leaves A and B, each followed by the number 3.
    const Attributes texts{{attr::PropertyTextNumber, 3U},
                           {attr::PropertyTextCount, UINT32_MAX},
                           {attr::PropertyText, L"A"s},
                           {attr::PropertyText + 1, L""s},
                           {attr::PropertyText + 2, L"B"s}};
    Attributes offered = texts;
    // Service 0 is missing and service 1 is the one that counts, so the search has to get past a
    // gap and still end despite the huge count. The silent device has the same texts but no such
    // service, and adds nothing.
    offered.insert({{attr::ServiceCount, INT32_MAX}, {attr::Service + 1, ServiceKind::PropertyTexts}});
    StartWith({Device(L"offers", offered), Device(L"silent", texts)});

    BstrHolder text;
    ASSERT_EQ(Manager()->GetPropertyTexts(text.Put()), S_OK);
    EXPECT_EQ(text.View(), L"A;3\nB;3\n");
}

TEST_F(DeviceTree, BindsDefinitionsAndTurnsTheClientsExceptionsIntoFailures)
{
    InstallDevices({Device(L"a"), Device(L"hidden", {{Undescribed, true}})});
    // Replaces the valid document that InstallDevices wrote, before the module starts. The order
    // value is beyond the 2147483647 that a signed 32-bit number can hold, so reading the
    // definition fails.
    WriteDocument(L"any.def.xml", "<item><group id='main' order='99999999999'/></item>");
    StartQuietly();
    LoadTree();

    const GUID key = Item(Devices(), L"a")->Id().instance;
    // Starts as TRUE so that the FALSE below proves that the call wrote it.
    BOOL changed = TRUE;
    IzxcDeviceManager::ItemDefinitionPtr definition;
    EXPECT_EQ(Manager()->UpdateItemBindings(key, &changed), S_OK);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Manager()->GetItemDefinition(key, &definition), E_FAIL);

    // The failure must not be remembered: the same key gets its definition as soon as the document
    // is valid, without a restart.
    WriteDocument(L"any.def.xml", "<item><group id='main'/></item>");
    EXPECT_EQ(Manager()->GetItemDefinition(key, &definition), S_OK);
    EXPECT_TRUE(definition);
}

} // namespace
