/*
 * Checks how a device item presents itself to the host: name, icon, overlay, table of children,
 * clipboard data and report, and whether it is listed at all. Most tests start a device, change
 * its attributes step by step and compare what the item then answers or which events it raised.
 * Attributes stay set from one step to the next, so the order of the steps in a table is part of
 * the test. The last test does this from two threads at once.
 */
#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"
#include "tests/support/host/device_item_fixture.h"

#include <thread>

using namespace testing;
using namespace zx::test;
using standin::Attributes;

namespace
{

// Receives the child table as one flat list of texts. Child and column are dropped, so tests can
// check only the order and number of the cells.
class CellRecorder : public IzxChildTableSink, public CQZComRoot
{
public:
    static InterfaceMap<CellRecorder> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<CellRecorder, IzxChildTableSink>();
    }

    STDMETHODIMP SetCellText(GUID, AttributeId, const wchar_t* text) noexcept override
    {
        return HostCall([&] { cells.emplace_back(text); });
    }
    STDMETHODIMP SetCellInt32(GUID child, AttributeId id, INT32 value) noexcept override
    {
        // Numbers take the same way as texts, so a position of 2 is recorded as "2".
        return HostCall([&] { return SetCellText(child, id, std::to_wstring(value).c_str()); });
    }

    Lines cells;
};

class DeviceItem : public DeviceItemTest
{
protected:
    // A fragment of the device's JSON attributes. The GUID must stay equal to ObjectGuid below,
    // which the tests expect back.
    static constexpr char ObjectId[] = R"("0x1022000": {"guid": "{11111111-2222-3333-4444-555555555555}"})";
    static constexpr GUID ObjectGuid = "{11111111-2222-3333-4444-555555555555}"_guid;

    // On success the caller owns the medium and must release it.
    HRESULT CopyToClipboard(STGMEDIUM& medium)
    {
        // The registration returns a UINT, while FORMATETC holds a 16-bit format. Registered
        // formats lie within 0xC000 to 0xFFFF, so the cast loses nothing.
        const auto format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(ClipboardFormatName::ItemGuid));
        FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return Device()->ItemUI()->GetClipboardData(&request, &medium);
    }
};

} // namespace

TEST_F(DeviceItem, IsNamedByPositionProductAndUserName)
{
    // A position shows only together with a parent, as "3: ", and -1 takes it away again. A user
    // name equal to the product name is left out, but the comparison is case-sensitive, so
    // "voltage input" is shown.
    const std::pair<Attributes, const wchar_t*> steps[] = {
        {{{attr::Position, 3}}, L"Voltage Input \"Dev1\""},
        {{{attr::ParentLink, L"rack"}}, L"3: Voltage Input \"Dev1\""},
        {{{attr::Position, -1}, {attr::UserName, L"Voltage Input"}}, L"Voltage Input"},
        {{{attr::UserName, L"voltage input"}}, L"Voltage Input \"voltage input\""},
    };
    StartDevice();
    for (const auto& [values, name] : steps)
    {
        Change(values);
        EXPECT_EQ(Device()->Name(), name);
    }
}

// Earlier attributes still hold in later steps, so each step also proves which rule wins. The
// device is still marked as software when it gets the icon of a serial port, and still simulated
// when "Brixon" gives it that family's icon. In lower case the family does not match.
TEST_F(DeviceItem, HasTheIconOfTheFirstRuleThatFits)
{
    // Each step keeps the attributes of those before it.
    const std::pair<Attributes, int> steps[] = {
        {{}, SharedIcon::Device},
        {{{attr::IsSoftware, true}}, SharedIcon::SoftwarePackage},
        {{{attr::Kind, DeviceKind::Port}, {attr::PortName, L"COM1"}}, SharedIcon::SerialPort},
        {{{attr::PortName, L"LPT1"}}, SharedIcon::ParallelPort},
        {{{attr::Kind, DeviceKind::Usb}, {attr::Family, L"brixon"}}, SharedIcon::UsbDevice},
        {{{attr::IsSimulated, true}}, SharedIcon::SimulatedUsbDevice},
        {{{attr::Family, L"Brixon"}}, SharedIcon::BrixonUsbDevice},
        {{{attr::Kind, DeviceKind::Backplane}}, SharedIcon::SimulatedPlugInCard},
        {{{attr::DisplayName, L"Voltage Input PXI"}}, SharedIcon::SimulatedBackplaneModule},
        {{{attr::InterfaceRole, 1U}, {attr::ChildKind, DeviceKind::Backplane}}, SharedIcon::BusController},
        {{{attr::IsChassis, true}}, SharedIcon::BackplaneChassis},
        {{{attr::ServiceCount, 2}, {attr::Service + 1, ServiceKind::TimeSource}}, SharedIcon::TimeSource},
        {{{attr::Service, ServiceKind::System}}, SharedIcon::BackplaneController},
    };
    StartDevice();
    for (const auto& [values, icon] : steps)
    {
        Change(values);
        EXPECT_EQ(Icon(IconKind::Normal), standin::LoadSharedIcon(icon)) << icon;
    }
}

TEST_F(DeviceItem, ShowsItsConditionAsAnOverlay)
{
    // Bit 0x100 alone warns, 0x10100 is an error, and the low byte 0xFF shows nothing. In the last
    // step the status is still 0xFF, so the error comes from the missing presence alone.
    const std::pair<Attributes, int> steps[] = {
        {{{attr::Status, 0x100U}}, SharedIcon::WarningOverlay},
        {{{attr::Status, 0x10100U}}, SharedIcon::ErrorOverlay},
        {{{attr::Status, 0xFFU}}, 0},
        {{{attr::Presence, 0}}, SharedIcon::ErrorOverlay},
    };
    StartDevice();
    for (const auto& [values, icon] : steps)
    {
        Change(values);
        // Without a condition to show there must be no overlay icon at all, hence the null.
        EXPECT_EQ(Icon(IconKind::NormalOverlay), icon ? standin::LoadSharedIcon(icon) : nullptr) << icon;
    }
}

TEST_F(DeviceItem, RefusesTheComputerUnlessItControlsItsChassis)
{
    // The fragment ends with a comma because the slot attribute is appended to it in the loop.
    const std::string computer = R"("0x1039000": {"i32": 1}, "0x103A000": {"u32": 4}, "0x1002000": {"u32": 1}, )";
    // Only a local computer in slot 1 is listed. Another slot or a remote system is enough to
    // refuse it.
    for (const auto& [slot, remote, listed] : {std::tuple("1", false, true), {"2", false, false}, {"1", true, false}})
    {
        StartDevice({.attributes = computer + R"("0x100B000": {"i32": )" + slot + '}', .remote = remote});
        EXPECT_EQ(HasItem(L"Voltage Input"), listed) << slot << remote;

        // A device that was refused is not in use, so the host hears nothing of it.
        Change({{Gain, 2}});
        const auto isOfDevice = [](const Notification& each) { return each.item.type == ItemType::Device; };
        EXPECT_EQ(std::ranges::any_of(Notifications(), isOfDevice), listed) << slot << remote;
        // Each round starts the program anew, so the previous one must be closed first.
        Exit();
    }
}

TEST_F(DeviceItem, IsRenewedWhenItBecomesASystemOfItsOwn)
{
    OpenDevice({.attributes = R"("0x1001000": true, "0x1002000": {"u32": 6}, "0x1071000": true)"});
    EXPECT_EQ(Host().Selected().FindView(ViewGuid::Settings)->order, 10000);
    // The item is held here because the tests go on asking this same object after its role has
    // changed.
    const standin::NodePtr device = Device();

    Change({{attr::ServiceCount, 1}, {attr::Service, ServiceKind::RemoteConfiguration}});
    EXPECT_THAT(EventsOf(device), Contains(ItemEvent::ModeChanged | ItemEvent::Posted));
    // Save and Refresh are gone from the toolbar.
    EXPECT_THAT(ToolbarOf(device), ElementsAre(L"Reset", L"Self-Test", L"Self-Calibrate"));
    // The settings view is created again with order 999999999, where it had 10000 before.
    EXPECT_THAT(Calls().Arguments({"Host.CreateItemView", L"Settings 999999999"}), Not(IsEmpty()));

    // The same object now reports no flags and no longer offers the UIXML interface.
    Change({{attr::IsConfigurable, false}});
    EXPECT_EQ(device->Flags(), 0U);
    EXPECT_FALSE(Query<IzxUixmlItem>(device));
}

TEST_F(DeviceItem, TakesAnotherDefinitionWhenItsBindingsChange)
{
    // The second definition is installed from the start, but its binding asks for the value 1 in
    // the attribute that Mode changes, so it does not apply yet.
    InstallDevice();
    WriteDocument(L"extra.binding.xml", R"(<binding><eq sysattr="50339840" value="1"/></binding>)");
    WriteDocument(L"extra.def.xml", "<item><command id='x' caption='Extra'><browse url='x'/></command></item>");
    Launch();
    EXPECT_THAT(MenuOf(Device()), Not(Contains(L"Extra")));

    Change({{Mode, 1}});
    EXPECT_THAT(MenuOf(Device()), Contains(L"Extra"));
    EXPECT_THAT(EventsOf(Device()), Contains(ItemEvent::BindingsChanged | ItemEvent::IconChanged | ItemEvent::Posted));
}

TEST_F(DeviceItem, IsNotDescribedByUixmlWhenOnlyPassiveExpertsSeeIt)
{
    InstallDevice({.otherDevices = R"({"expert": "network", "id": "n", "attributes": {"0x1006000": "Stranger"}})"});
    // 16801792 is 0x1006000, the attribute that gives the other device its name. "Stranger" thus
    // fits the binding, and is still not listed because only the "network" expert reports it.
    WriteDocument(L"adc.binding.xml", R"(<binding><has sysattr="16801792"/></binding>)");
    Launch();
    EXPECT_THAT(Children(L"Devices and Interfaces"), ElementsAre(L"Voltage Input \"Dev1\""));
}

TEST_F(DeviceItem, ListsItsChildrenInATable)
{
    // Builds a module whose parent link "rack" equals the link that the device provides, which
    // makes it a child of the device. The slot serves as id and position.
    const auto module = [](const std::string& slot) {
        return R"({"expert": "sim", "id": "m)" + slot + R"(", "attributes": {"0x1006000": "Module", "0x100A000": "rack",
            "0x1002000": {"u32": 1}, "0x1054000": true, "0x100B000": {"i32": )" +
               slot + "}}}";
    };
    // The modules are given in the order 5, 2, while the table must list them by position.
    StartDevice({.attributes = R"("0x1026000": {"u32": 1}, "0x1027000": "rack")",
                 .otherDevices = module("5") + ',' + module("2")});
    EXPECT_EQ(Device()->Flags(),
              ItemState::HasChildren | ItemState::Deletable | ItemState::Renamable | ItemState::Visible);

    const auto table = CreateComObject<CellRecorder>();
    const AttributeId columns[] = {attr::Position, attr::CanRename, attr::SerialNumber, attr::DisplayName};
    EXPECT_EQ(DeviceAs<IzxcChildTableDataSource>()->FillChildTable(std::size(columns), columns, table.Get()), S_OK);
    // Four columns were asked for, but only position and display name yield cells. The other two
    // are skipped and leave no empty cell.
    EXPECT_THAT(table->cells, ElementsAre(L"2", L"Module", L"5", L"Module"));

    const standin::NodePtr child = Item(L"5: Module");
    DeviceAs<IzxcChildTableDataSource>()->ShowChildItem(child->Id().instance);
    // The selection changes only after the call has returned.
    WaitUntilIdle();
    EXPECT_EQ(Host().Selected().Item(), child);

    CqzComPtr<IEnumQZIM> parents;
    EXPECT_EQ(Query<IzxItemUI3>(child)->EnumParents(parents.Put()), S_OK);
    EXPECT_TRUE(ReadQZIMs(parents.Get()) == std::vector{Device()->Id()});
}

TEST_F(DeviceItem, StandsForItsExpertsObject)
{
    StartDevice({.attributes = ObjectId});
    CqzComPtr<IEnumQZIM> bound;
    EXPECT_EQ(DeviceAs<IzxBindable>()->EnumBoundItems(bound.Put()), S_OK);
    // Other items may be bound as well, but the expert's object must appear exactly once.
    EXPECT_EQ(std::ranges::count(ReadQZIMs(bound.Get()), CQZIM(ItemType::ExpertObject, ObjectGuid)), 1);

    STGMEDIUM medium{};
    // An assertion, because the next line reads through the handle.
    ASSERT_EQ(CopyToClipboard(medium), S_OK);
    EXPECT_EQ(*static_cast<const GUID*>(::GlobalLock(medium.hGlobal)), ObjectGuid);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);

    // The released handle is cleared, so that the null check below speaks of the failing call.
    medium = {};
    Calls().Fail("Item.GetGuidProperty");
    EXPECT_EQ(CopyToClipboard(medium), E_FAIL);
    EXPECT_EQ(medium.hGlobal, nullptr);
}

TEST_F(DeviceItem, ReportsThePropertiesThatHaveSomethingToShow)
{
    // The first group has one hidden property and one without a value, so its caption must vanish
    // too. "Always" appears even without a value, and "None" has the value 0, which counts as
    // undefined and shows its placeholder.
    StartDevice({.definition = R"(
        <group id="empty" caption="Empty">
          <property id="hidden" sysattr="50331648" visible="false"/><property id="absent" sysattr="1"/>
        </group>
        <group id="more" caption="Mehr Größen">
          <property id="always" caption="Always" sysattr="1" visible="always"/>
          <property id="none" caption="None" sysattr="50339840" undefinedif="0" placeholder="Not set"/>
          <property id="slow" caption="Slow" sysattr="50343936" delayed="true"><numberformat units=" V" precision="1"/></property>
        </group>)"});
    // The change is not announced, so the item can learn the value only by fetching the delayed
    // property for the report. With one decimal and the unit it reads "2.5 V".
    Framework().Change(Adc(), {{0x3003000, 2.5}}, standin::Announce::No);

    const std::wstring expected =
        L"Settings\nName\tDev1\nGain\t1\nTrim\t0\nMehr Größen\nAlways\tUnknown\nNone\tNot set\nSlow\t2.5 V\n";
    EXPECT_EQ(ReportOf(Device()), expected);
    EXPECT_EQ(ReportOf(Device()), expected);
    // Two reports, one refresh: the second uses what the first has fetched.
    EXPECT_EQ(Calls().Count("Framework.RefreshItemProperties"), 1U);

    Calls().Fail("Report.AddCell", E_OUTOFMEMORY);
    // An error from the receiver of the report must come back unchanged and not be swallowed.
    EXPECT_EQ(standin::ReadReport(Device().Get()).result, E_OUTOFMEMORY);
}

TEST_F(DeviceItem, ServesTheUiThreadWhileNotificationsRebuildItsState)
{
    InstallDevice();
    WriteDocument(L"extra.binding.xml", R"(<binding><eq sysattr="50339840" value="1"/></binding>)");
    WriteDocument(L"extra.def.xml", "<item/>");
    Launch();
    const standin::NodePtr device = Device();

    std::atomic<bool> done = false;
    // The thread is declared after the flag and the device, so it is joined before they are
    // destroyed, even when an assertion leaves the test early.
    const std::jthread worker([&] {
        for (int i = 0; i < 100; ++i)
        {
            // The value alternates between 0 and 1, so the second definition applies and lapses
            // again and again, and the state is rebuilt under the reader.
            Query<ISysItem>(device)->SetInt32Property(Mode, i % 2);
            Query<IzxcDataViewCarrier>(device)->NotifyDataChanged();
            Query<IzxBindable2>(device)->RefreshBinding();
        }
        done = true;
    });
    while (!done)
    {
        BstrHolder xml;
        ASSERT_EQ(Query<IzxUixmlItem>(device)->GetDefinitionXml(xml.Put()), S_OK);
        // The name does not depend on Mode, so a different one would be a state seen half built.
        ASSERT_EQ(device->Name(), L"Voltage Input \"Dev1\"");
        MenuOf(device);
    }
}
