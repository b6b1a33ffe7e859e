/*
 * Checks how command tables, menu descriptors and routees work together in item UIs. BaseItem and
 * DerivedItem each bring a table, and the derived one is asked before its base; handlers write to
 * a log, which shows who answered. The fixture registers both classes with the host, and
 * RecordingSink captures what a menu fill or a MenuWriter sends, so that the tests can compare
 * whole records.
 */
#include "framework/commands/command_descriptor.h"
#include "framework/commands/command_table.h"
#include "resources/resource_ids.h"
#include "sdk/shared_resources.h"
#include "tests/framework/framework_test.h"

using namespace zx::test;
using testing::ElementsAre;

namespace
{

constexpr GUID BaseType = NumberedGuid(1);
constexpr GUID DerivedType = NumberedGuid(2);
constexpr GUID Open = NumberedGuid(11);
constexpr GUID Ranged = NumberedGuid(12);
constexpr GUID Explode = NumberedGuid(13);
constexpr GUID Own = NumberedGuid(14);

class BaseItem : public WithCommandTable<BaseItem, CzxItemUI>
{
public:
    static CommandTable<BaseItem> GetCommandTable() noexcept
    {
        // Ranged answers for the numbers 5 to 9, both ends included. An entry without a range,
        // such as Open, answers for number 0 only.
        static constexpr ZvxCmdEntry<BaseItem> Table[] = {
            {.command = Open, .execute = &BaseItem::OnOpen, .updateState = &BaseItem::Disable},
            {.command = Ranged, .executeWithArgument = &BaseItem::OnRanged, .firstArgument = 5, .lastArgument = 9},
            {.command = Explode, .execute = &BaseItem::OnExplode},
        };
        return Table;
    }

    std::vector<std::string> log;

private:
    void OnOpen() { log.emplace_back("open"); }
    void OnRanged(INT32 argument) { log.push_back(std::to_string(argument)); }
    // Throws something that is not a std::exception, so that the test covers the conversion of an
    // arbitrary C++ exception into E_FAIL.
    void OnExplode() { throw 42.0; }
    void Disable(CommandState& state) { EnableCommand(state, false); }
};

class DerivedItem : public WithCommandTable<DerivedItem, BaseItem>
{
public:
    static CommandTable<DerivedItem> GetCommandTable() noexcept
    {
        // Open has no execute handler here, so running it falls through to BaseItem::OnOpen, while
        // its state handler replaces the one that would disable it. Each half of an entry is thus
        // inherited separately.
        static constexpr ZvxCmdEntry<DerivedItem> Table[] = {
            {.command = Open, .updateState = &DerivedItem::LeaveEnabled},
            {.command = Own, .execute = &DerivedItem::OnOwn},
        };
        return Table;
    }

private:
    void OnOwn() { log.emplace_back("own"); }
    // Does nothing on purpose: the command still comes out enabled from flags of 0, so a command
    // with a state handler is enabled before the handler is asked.
    void LeaveEnabled(CommandState&) {}

    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override
    {
        // The three entries differ only in when they are offered: not to a router, only once the
        // log has something in it, and without a condition.
        static constexpr MenuEntry<DerivedItem> Entries[] = {
            {{.command = {Own}, .omitWhenRouted = true, .text = L"Direct only"}},
            {{.command = {Own}, .text = L"Again"}, [](DerivedItem& self) { return !self.log.empty(); }},
            {{.command = {Own}, .text = L"Always"}},
        };
        MenuWriter{flags, sink, position}.Add(Entries, *this);
        return S_OK;
    }
};

constexpr CzxpBindableItemInfo Table[] = {CzxpItemUIInfoT<BaseItem>(BaseType),
                                          CzxpItemUIInfoT<DerivedItem>(DerivedType)};

// Keeps the records as they come, which the host's own sink does not.
class RecordingSink : public IzxHostItemSink, public CQZComRoot
{
public:
    static InterfaceMap<RecordingSink> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<RecordingSink, IzxHostItemSink>();
    }

    STDMETHODIMP ItemRemoved(const QZIM*) noexcept override { return E_NOTIMPL; }

    // Copying the record copies its text pointer and not the characters, so the text gets a string
    // of its own. A null text is stored as "(null)", because a std::wstring cannot be built from a
    // null pointer.
    STDMETHODIMP AddMenuItem(const MenuItemRecord* record) noexcept override
    {
        records.push_back(*record);
        texts.emplace_back(record->text ? record->text : L"(null)");
        return S_OK;
    }

    std::vector<MenuItemRecord> records;
    Lines texts;
};

class Commands : public FrameworkTest
{
protected:
    void SetUp() override { StartWith(Table); }

    // The starting flags matter: a command without a state handler gives back whatever was passed
    // in.
    static bool IsEnabled(CzxItemUI& item, const GUID& command, UINT32 flags)
    {
        CommandState state{.command = {command}, .flags = flags};
        item.UpdateCommandState(&state);
        return state.flags & CommandState::Enabled;
    }
};

} // namespace

TEST_F(Commands, ATableServesItsRangesAndLeavesTheRestToItsBase)
{
    auto& item = Get<DerivedItem>(DerivedType, Own);
    for (const CommandId& served : {CommandId{Own}, {Open}, {Ranged, 5}, {Ranged, 9}})
        EXPECT_EQ(item.ExecuteCommand(served.guid, served.number), S_OK);
    // Each of these misses by a little: a number on a command without a range, the neighbours 4
    // and 10 of the range, a negative number, and a GUID that is in no table. S_FALSE means that
    // nobody served the command, as opposed to a failure.
    for (const CommandId& unknown : {CommandId{Own, 1}, {Ranged, 4}, {Ranged, 10}, {Ranged, -1}, {BaseType}})
        EXPECT_EQ(item.ExecuteCommand(unknown.guid, unknown.number), S_FALSE);
    EXPECT_THAT(item.log, ElementsAre("own", "open", "5", "9"));
    EXPECT_EQ(item.ExecuteCommand(Explode, 0), E_FAIL);

    EXPECT_TRUE(IsEnabled(item, Open, 0));
    // Starts out enabled, so a false result can only come from BaseItem::Disable clearing the
    // flag.
    EXPECT_FALSE(IsEnabled(Get(BaseType, Own), Open, CommandState::Enabled));
    EXPECT_FALSE(IsEnabled(item, Own, 0)) << "without a handler the record stays as it is";
}

TEST_F(Commands, EachItemKeepsItsOwnValuesAndTellsTheHost)
{
    CzxItemUI& item = Get(DerivedType, Own);
    UINT32 value = 0;
    // Stores 7 and hands back the value from before, which is 2, the same value that an untouched
    // item reports further down.
    EXPECT_EQ(item.SetCommandValue(Ranged, 5, 7, &value), S_OK);
    EXPECT_EQ(value, 2U);
    EXPECT_EQ(Calls().Count("Host.CommandValueChanged"), 1U);

    // Reads under number 6 what was set under number 5: the value belongs to the table entry and
    // is shared by its whole range.
    EXPECT_EQ(item.GetCommandValue(Ranged, 6, &value), S_OK);
    EXPECT_EQ(value, 7U);
    Get(DerivedType, Open).GetCommandValue(Ranged, 5, &value);
    EXPECT_EQ(value, 2U);
    // An unknown command also resets the output, which still held 2 from the call before.
    EXPECT_EQ(item.GetCommandValue(BaseType, 0, &value), S_FALSE);
    EXPECT_EQ(value, 0U);
}

TEST_F(Commands, RouteesGetWhatTheItemLeavesUntilOneAnswers)
{
    const auto plain = CreateComObject<CzxItemUI>();
    auto& first = Get<BaseItem>(BaseType, Own);
    auto& second = Get<DerivedItem>(DerivedType, Own);
    // The base class must be named because an item keeps separate routee lists, one for commands
    // and one for popup menus, among others.
    plain->CzxCommand::AddRoutee(first.AsUnknown());
    plain->CzxCommand::AddRoutee(second.AsUnknown());

    // The first routee answers Open, so the second, which could run it too, is not asked and its
    // log stays without "open". For Own the first gives S_FALSE and the second gets its turn.
    EXPECT_EQ(plain->ExecuteCommand(Open, 0), S_OK);
    EXPECT_EQ(plain->ExecuteCommand(Own, 0), S_OK);
    EXPECT_EQ(plain->ExecuteCommand(Explode, 0), E_FAIL);
    EXPECT_THAT(first.log, ElementsAre("open"));
    EXPECT_THAT(second.log, ElementsAre("own"));
}

TEST_F(Commands, AFillOffersWhatFitsAndTellsRouteesThatTheyAreRouted)
{
    auto& item = Get<DerivedItem>(DerivedType, Own);
    item.CzxPopupMenu::AddRoutee(Get(DerivedType, Open).AsUnknown());
    // Puts an entry in this item's log, so that its own fill offers "Again". The routee's log
    // stays empty.
    item.ExecuteCommand(Own, 0);

    const auto sink = CreateComObject<RecordingSink>();
    EXPECT_EQ(Query<IzxPopupMenu>(&item)->Fill(0, sink.Get()), S_OK);
    EXPECT_EQ(Query<IzxToolbar>(&item)->Fill(0, sink.Get()), S_OK);
    // The first three texts come from the item itself. The routee drops "Direct only" because it
    // is routed and "Again" because its log is empty, which leaves one more "Always". The toolbar
    // fill adds nothing, since the entries and the routee belong to the popup menu.
    EXPECT_THAT(sink->texts, ElementsAre(L"Direct only", L"Again", L"Always", L"Always"));
    EXPECT_EQ(item.FillPopupMenu(0, nullptr), E_POINTER);
}

TEST_F(Commands, ARecordHoldsWhatItsDescriptorNames)
{
    // An id without a string resource, to show that a missing text reaches the sink as null and
    // does not stop the fill.
    constexpr int NoSuchString = 30000;
    static constexpr CzxpCommandDesc Entries[] = {
        {.style = MenuItemStyle::Separator, .placementSecond = 9},
        {.command = {Open}, .textId = NoSuchString, .group = {Own}, .position = 7},
        {.command = {Open},
         .textId = IDS_UNKNOWN,
         .imageId = SharedIcon::Save,
         .statusTextId = 0,
         .placementFirst = 3,
         .placementSecond = 9},
        {.textId = SharedString::TableView, .position = 10},
    };
    const auto sink = CreateComObject<RecordingSink>();
    UINT32 position = 0;
    MenuWriter{0, *sink, position}.Add(Entries);

    std::vector<std::array<UINT32, 4>> seen;
    for (const MenuItemRecord& record : sink->records)
        seen.push_back({record.mask, record.kind, record.position, record.placementSecond});
    // The columns are mask, kind, position and second placement. Positions follow a running
    // counter: the separator takes 0 and moves it to 1, the grouped entry keeps its own 7 and
    // leaves the counter alone, the third takes 1, and the last adds its 10 to the counter's 2 and
    // gets 12. The counter ends at 3. The separator's second placement of 9 is dropped because it
    // names no first one, while the third entry names both and keeps it.
    EXPECT_EQ(seen, (decltype(seen){{0x4C, 0, 0, 0}, {0x6F, 2, 7, 0}, {0x1DF, 2, 1, 9}, {0x4E, 0, 12, 0}}));
    EXPECT_THAT(sink->texts, ElementsAre(L"(null)", L"(null)", L"Unknown", testing::Ne(L"(null)")));
    EXPECT_NE(sink->records.at(2).icon, nullptr);
    EXPECT_EQ(position, 3U);
}
