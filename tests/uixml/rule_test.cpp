#include "tests/uixml/documents.h"

namespace
{

const std::string Holds = "<condition><has sysattr='1'/></condition>";

ChangeInfoMap Apply(const std::string& rules, FakeItem item)
{
    ChangeInfoMap changes;
    const auto definition = ParseItem(rules);
    for (const auto& rule : definition->rules)
        rule->Apply(&item, changes);
    return changes;
}

std::string_view TextOf(const ChangeInfoMap& changes, const char* target, Change change = Change::Text)
{
    return changes.at(target)->GetChanges().at(change);
}

} // namespace

TEST(Rule, AppliesOnlyTheFirstCaseThatHolds)
{
    const std::string rule = "<switch sysattr='7'><case value='1'><setprop id='p' caption='one'/></case>"
                             "<case value='01'><setprop id='p' caption='no' visible='no'/></case>"
                             "<default><setprop id='p' caption='other'/></default>"
                             "<case value='2'><setprop id='p' caption='no'/></case></switch>";
    EXPECT_EQ(TextOf(Apply(rule, {{7, 1}}), "p:i.p"), "one");
    EXPECT_EQ(Apply(rule, {{7, 1}}).at("p:i.p")->GetChanges().size(), 1U);
    EXPECT_EQ(TextOf(Apply(rule, {{7, 2}}), "p:i.p"), "other");
    EXPECT_EQ(ParseItem(rule)->rules.at(0)->cases.size(), 3U);
    EXPECT_TRUE(Apply("<if>" + Holds + "<setprop id='p' caption='no'/></if>", {}).empty());
}

TEST(Rule, TheFirstActionOfAPassWinsAndOwnActionsPrecedeNestedRules)
{
    const auto changes =
        Apply("<if>" + Holds + "<if>" + Holds + "<setmsg id='M' text='nested' severity='error'/></if>" +
                  "<setmsg id='m' text='attribute'>own</setmsg><setmsg id='n' text='kept'/></if>" + "<if>" + Holds +
                  "<setmsg id='m' text='later' visible=''/></if><setmsg>no</setmsg>",
              {{1, true}});
    EXPECT_EQ(changes.size(), 2U);
    EXPECT_EQ(TextOf(changes, "m:i.m"), "own");
    EXPECT_EQ(TextOf(changes, "m:i.m", Change::Severity), "error");
    EXPECT_EQ(TextOf(changes, "m:i.m", Change::Visible), "");
    EXPECT_EQ(TextOf(changes, "m:i.n"), "kept");
}

TEST(Rule, ACommandFallsBackOnItsDefinitionWhenTheChangeIsCleared)
{
    const auto changes = Apply("<if>" + Holds + "<setcmd id='reset' visible='TRUE' enable='yes'/></if>", {{1, true}});
    auto& record = dynamic_cast<CommandChangeInfo&>(*changes.at("c:i.reset"));
    record.SetDefaults(*ParseItem("<command id='reset' visible='false'/>")->commands.at(0));
    record.SetDefaults(*ParseItem("<command id='reset' enable='false'/>")->commands.at(0));
    EXPECT_TRUE(record.IsVisible());
    EXPECT_FALSE(record.IsEnabled());

    record.Clear();
    EXPECT_FALSE(record.IsVisible());
    EXPECT_TRUE(record.IsEnabled());
}

TEST(Rule, AnActionWithAnUnknownPrefixDoesNothing)
{
    const auto action = MakeIntrusive<CaseAction>("P:i.p");
    action->SetChange(Change::Visible, "false");
    ChangeInfoMap changes;
    action->Apply(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(XmlOf(*action), "");
}

TEST(Rule, AMalformedOneIsDroppedWithoutHarmToTheNext)
{
    const std::string cases[] = {
        "<switch/>",
        "<switch other='1'><default/></switch>",
        "<switch sysattr='7' other='1'><default/></switch>",
        "<switch sysattr='7'><case/></switch>",
        "<switch sysattr='7'><case value='1'>" + Holds + "</case></switch>",
        "<switch sysattr='7'><case value='1'><case value='2'/></case></switch>",
        "<switch sysattr='0'><case value='1'/></switch>",
        "<switch><case/></switch>",
        "<switch><default value='1'/></switch>",
        "<switch><default>" + Holds + "</default></switch>",
        "<switch>" + Holds + "<default/></switch>",
        "<if/>",
        "<if><has/></if>",
        "<if sysattr='1'>" + Holds + "</if>",
        "<if>" + Holds + Holds + "</if>",
        "<if>" + Holds + "<default/></if>",
        "<if><condition/></if>",
        "<if><condition><has/><has/></condition></if>",
        "<if><condition><has/><future/></condition></if>",
        "<if><condition><not/></condition></if>",
        "<if><condition><or><has/><not/></or></condition></if>",
        "<if><condition><not><has/><has/></not></condition></if>",
    };
    const std::string sound = "<if><future/>" + Holds + "</if>";
    for (const std::string& rule : cases)
    {
        EXPECT_EQ(XmlOf(*ParseItem(rule + sound)),
                  "<item weight='0' ><rules><switch><case><condition><has sysattr='1' index='0' /></condition></case>"
                  "</switch></rules></item>")
            << rule;
    }
}

TEST(Rule, OneThatStandsDirectlyInASwitchIsDroppedAtAnyDepth)
{
    const std::string outer = "<switch><switch><default/></switch><default/></switch>";
    const std::string written = "<switch><default></default></switch>";
    EXPECT_EQ(XmlOf(*ParseItem(outer)), "<item weight='0' ><rules>" + written + "</rules></item>");
    EXPECT_EQ(XmlOf(*ParseItem("<switch><default>" + outer + "</default></switch>")->rules.at(0)),
              "<switch><default>" + written + "</default></switch>");
}
