/*
 * Checks item definitions parsed from XML: which attributes a property reads and reports, how
 * ranges show themselves to a visitor, and how several definitions are merged into one. The merge
 * tests write their definitions as text, merge them and compare the ids, the origins or the XML of
 * the result. Declarations compete by the weights written in the XML and by those of the item's
 * experts, and what does not win a conflict may still supply a caption.
 */
#include "tests/uixml/documents.h"
#include "uixml/model/merge.h"
#include "uixml/model/parsed_id.h"

namespace
{

IntrusivePtr<ItemDefinition> Merge(const std::string& items)
{
    FakeItem item;
    // The definitions below write "strong" in lower case, so they rely on expert names being
    // matched without regard to case.
    item.AddExpert(L"weak", 1).AddExpert(L"Strong", 2);
    return MergeItemDefinitions(ParseItems(items), &item);
}

} // namespace

TEST(Definition, APropertyTakesItsAttributeFromItsExpertsPositionOrElseItsIndex)
{
    FakeItem item;
    const auto property = ParseProperty("sysattr='100' index='7' sysexpert='THIRD'");
    // The item has no experts yet, so the index counts: 100 + 7.
    EXPECT_EQ(property->GetAttributeId(&item), 107U);

    item.AddExpert(L"first", 0).AddExpert(L"second", 0).AddExpert(L"third", 0);
    // The value stored at attr::ExpertName is removed, and THIRD still has to be found at position
    // 2, which gives 100 + 2 = 102.
    item.values.erase(attr::ExpertName);
    EXPECT_EQ(property->GetAttributeId(&item), 102U);
}

TEST(Definition, APropertyIsUndefinedWithoutAValueOrWithTheOneThatMeansNone)
{
    // The value in undefinedif is compared by the type of the attribute: "00" equals the number 0.
    // An empty undefinedif differs from none at all, since only the former makes an empty text
    // undefined.
    FakeItem item{{1, 0}, {2, L""}};
    EXPECT_TRUE(ParseProperty("sysattr='1'")->IsDefined(&item));
    EXPECT_TRUE(ParseProperty("sysattr='1' undefinedif='-1'")->IsDefined(&item));
    EXPECT_FALSE(ParseProperty("sysattr='1' undefinedif='00'")->IsDefined(&item));
    EXPECT_TRUE(ParseProperty("sysattr='2'")->IsDefined(&item));
    EXPECT_FALSE(ParseProperty("sysattr='2' undefinedif=''")->IsDefined(&item));
    EXPECT_FALSE(ParseProperty("sysattr='3'")->IsDefined(&item));
}

TEST(Definition, ListsTheAttributesThatAreReadLate)
{
    const auto item = ParseItem(
        "<group><property sysattr='9'><arrayoptions sysattr='9'/></property>"
        "<property sysattr='10' index='1' delayed='true'><bitsetoptions sysattr='100' index='2'/></property>"
        "<property sysattr='11' delayed='true'><minmaxrange minattr='9'/></property>"
        "<property sysattr='12' delayed='true'><stringlistoptions sysattr='200' index='1'/></property>"
        "<arraytable count='9'><property sysattr='9'/></arraytable><arraytable count='30'>"
        "<property sysattr='5' delayed='true'><arrayoptions sysattr='21' count='22'/></property></arraytable></group>"
        "<rules delayedtags=';5;;7;'/>");
    // The first result is thrown away: a second call has to give the same list and not add to it.
    item->GetAttributeIds();
    // The rules' tags come first, without the empty entries between the semicolons. Each delayed
    // property follows with the attributes of its range, where the range's index is added (100 + 2
    // = 102, 200 + 1 = 201) but the property's is not. A table's count, here 30, is listed only if
    // the table has a delayed property. The 5 appears twice because duplicates are kept.
    EXPECT_THAT(item->GetAttributeIds(), testing::ElementsAre(5, 7, 10, 102, 11, 12, 201, 5, 21, 22, 30));
}

TEST(Definition, ARangeShowsItsKindToAVisitor)
{
    struct : IRangeInfoVisitor
    {
        void Visit(const AttributeListRangeInfo&) override { seen = "arrayoptions"; }
        void Visit(const BitSetRangeInfo&) override { seen = "bitsetoptions"; }
        void Visit(const DelimitedListRangeInfo&) override { seen = "stringlistoptions"; }
        void Visit(const ConstOptionsRangeInfo&) override { seen = "constoptions"; }
        void Visit(const MinMaxRangeInfo&) override { seen = "minmaxrange"; }

        std::string seen;
    } visitor;

    for (const std::string kind : {"arrayoptions", "bitsetoptions", "stringlistoptions", "constoptions", "minmaxrange"})
    {
        const auto range = ParseProperty("", "<" + kind + "/>")->range;
        // Accept has to pick the overload by the actual type of the range. If it called none, the
        // kind of the previous round would still be in "seen" and fail the comparison.
        range->Accept(visitor);
        EXPECT_EQ(visitor.seen, kind);
        EXPECT_EQ(range->IsOptionList(), kind != "minmaxrange");
    }
}

TEST(Definition, NamesRuleTargetsAndKnowsCommandsByTheirEnding)
{
    EXPECT_EQ(MakeParsedId(CommandPrefix, "item", "group", "", "id").View(), "c:item.group.id");
    // An empty group or table is left out together with its dot, while an empty item leaves its
    // dot after the prefix.
    EXPECT_EQ(MakeParsedId(PropertyPrefix, "", "", "table", "id").View(), "p:.table.id");
    EXPECT_TRUE(IsDocumentationCommandId("c:item.userdocumentation"));
    EXPECT_FALSE(IsDocumentationCommandId("Documentation"));
    EXPECT_FALSE(IsTestPanelCommandId("testpanels"));
}

TEST(Merge, OfNothingIsAnEmptyItem)
{
    // The weight is the smallest 32-bit integer, so no declaration can be lighter than this
    // starting value.
    EXPECT_EQ(XmlOf(*Merge("")), "<item weight='-2147483648' ></item>");
}

TEST(Merge, TheHeavierDeclarationWinsAndTiesDependOnTheKind)
{
    // The last two members name the item that has to win: "content" for the property and the
    // table, "others" for the commands, the group's caption and the item itself. In a tie the
    // later declaration wins for content and the earlier one for the rest. The second case shows
    // that a written weight of 1 beats an expert of weight 2, and the last that children take over
    // the expert of their item.
    const struct
    {
        std::string firstItem, first, secondItem, second;
        const char* content;
        const char* others;
    } cases[] = {
        {"", "", "", "", "b", "a"},
        {"", "weight='1'", "sysexpert='strong'", "", "a", "a"},
        {"", "", "", "weight='1'", "b", "b"},
        {"sysexpert='strong'", "", "sysexpert='weak'", "", "a", "a"},
    };
    const auto item = [](const std::string& id, const std::string& own, const std::string& children) {
        // The text in "own" goes to the item element alone, the one in "children" to the item and
        // every element inside it.
        return "<item id='" + id + "' " + own + " " + children + "><command id='reset' " + children + "/><group id='" +
               (id == "a" ? "Main" : "main") + "' caption='" + id + "' " + children + "><property id='p' " + children +
               "/><arraytable id='p' " + children + "/><command id='selfcal' " + children + "/></group></item>";
    };
    for (const auto& each : cases)
    {
        const std::string items = item("a", each.firstItem, each.first) + item("b", each.secondItem, each.second);
        SCOPED_TRACE(items);
        const auto merged = Merge(items);
        // The ids "Main" and "main" become one group, which keeps the first spelling even where
        // its caption comes from b.
        ASSERT_EQ(IdsOf(merged->groups), "Main ");
        const auto& group = *merged->groups[0];
        // The property and the table share the id p but are not merged with each other.
        ASSERT_EQ(IdsOf(group.contents) + IdsOf(group.commands) + IdsOf(merged->commands), "p p selfcal reset ");

        // The itemId records which item a declaration came from and thus reveals the winner.
        EXPECT_EQ(group.contents[0]->itemId.View(), each.content);
        EXPECT_EQ(group.contents[1]->itemId.View(), each.content);
        EXPECT_EQ(group.commands[0]->itemId.View(), each.others);
        EXPECT_EQ(merged->commands[0]->itemId.View(), each.others);
        EXPECT_EQ(group.caption.View(), each.others);
        EXPECT_EQ(merged->itemId.View(), each.others);
        EXPECT_EQ(merged->id.View(), "");
    }
}

TEST(Merge, AWinnerWithoutACaptionGetsTheLosersAndTheBasesStayAsTheyWere)
{
    const auto bases = ParseItems("<item><group id='g'><property id='p' caption='Old' sysattr='1'/></group></item>"
                                  "<item><group id='g'><property id='P' sysattr='2' undefinedif='x'><multilinestring/>"
                                  "<constoptions/></property></group></item>");
    const auto merged = MergeItemDefinitions(bases, nullptr);

    // Taken after the merge, this also shows that the base was left alone: the property still has
    // no caption. The ids p and P match, and the later declaration wins the tie.
    std::string expected = XmlOf(PropertyAt(*bases[1]->groups[0], 0));
    ASSERT_THAT(expected, testing::StartsWith("<property id='P' sysattr='2'"));
    // The merged property has to equal the winner's XML with nothing but the caption added;
    // sysattr 1 of the loser must not appear.
    EXPECT_EQ(XmlOf(PropertyAt(*merged->groups.at(0), 0)), expected.insert(expected.find("sysattr"), "caption='Old' "));
}

TEST(Merge, KeepsWhatHasNoIdAndEveryMessageRuleAndTag)
{
    const std::string item = "<item><group/><group id='g' order='1'><property/><message id='m'/>"
                             "<command><browse url='u'/></command></group><command id='selftest'/><command id='reset'/>"
                             "<command><browse url='u'/></command><rules delayedtags='4'><switch><default/></switch>"
                             "</rules></item>";
    const auto merged = Merge(item + item);
    // An empty id prints as a single blank, so this is g followed by two groups without an id.
    EXPECT_EQ(IdsOf(merged->groups), "g   ");
    EXPECT_EQ(merged->groups[0]->contents.size(), 2U);
    EXPECT_EQ(merged->groups[0]->commands.size(), 2U);
    // Messages are not merged, even when they have the same id.
    EXPECT_EQ(IdsOf(merged->groups[0]->messages), "m m ");
    EXPECT_EQ(IdsOf(merged->commands), "  reset selftest ");
    EXPECT_EQ(merged->rules.size(), 2U);
    EXPECT_THAT(merged->GetAttributeIds(), testing::ElementsAre(4, 4));
}

TEST(Merge, SortsByOrderThenWeightThenExpertThenPosition)
{
    const auto merged =
        Merge("<item sysexpert='weak'><group id='g'><property id='z'/><property id='y'/>"
              "<property id='heavy' weight='1'/><property id='first' order='-1'/></group></item>"
              "<item sysexpert='strong'><group id='g'><message id='late'/><message id='early' order='1'/>"
              "<property id='x' order='2147483647'/></group><group id='top' order='0'/></item>");
    EXPECT_EQ(IdsOf(merged->groups), "top g ");
    // An element without an order sorts as if it had 2147483647, so x is level with heavy, z and
    // y. The written weight then puts heavy first, the stronger expert puts x next, and z and y
    // keep their order in the text.
    EXPECT_EQ(IdsOf(merged->groups.at(1)->contents), "first heavy x z y ");
    EXPECT_EQ(IdsOf(merged->groups.at(1)->messages), "early late ");
}

// The weights of experts are read during the sort, so a failed read makes two comparisons contradict each other.
TEST(Merge, LosesNoGroupWhenAReadFailsDuringTheSort)
{
    const auto bases =
        ParseItems(Repeated("<item sysexpert='weak'><group/></item><item sysexpert='strong'><group/></item>", 3));
    FakeItem item;
    item.AddExpert(L"weak", 1).AddExpert(L"strong", 2);
    // Each round lets the nth read of the item fail. The counter is back at 0 if that read took
    // place; once n exceeds the number of reads it stays above 0 and ends the loop.
    for (std::size_t nth = 1; item.readsUntilFailure == 0; ++nth)
    {
        item.readsUntilFailure = nth;
        const auto merged = MergeItemDefinitions(bases, &item);
        // A group without an id enters the result as the same object, so it can be counted by its
        // pointer. A sort misled by contradictory comparisons could drop one or repeat another.
        for (const auto& base : bases)
            ASSERT_EQ(std::ranges::count(merged->groups, base->groups.at(0)), 1) << nth;
    }
}
