#include "qz/pkw/exception.h"
#include "tests/support/task_memory_spy.h"
#include "tests/uixml/documents.h"

TEST(Parser, IgnoresTheCaseOfNamesAndKeywordsAndTakesTheLaterOfTwoSpellings)
{
    const auto group =
        ParseGroup("<PROPERTY id='a' ID='b' xmlns:x='urn:x' x:caption='no' Type='DOUBLE' Visible='Always'"
                   " writable='TRUE' delayed='1'/>");
    const auto& property = PropertyAt(*group, 0);
    EXPECT_EQ(property.id.View(), "b");
    EXPECT_EQ(property.caption.View(), "");
    EXPECT_EQ(property.type, PropertyType::Double);
    EXPECT_EQ(property.visibility, Visibility::Always);
    EXPECT_TRUE(property.writable);
    EXPECT_FALSE(property.delayed);
}

TEST(Parser, SkipsForeignNamespacesWholeButLooksInsideUnknownElements)
{
    const auto group = ParseGroup("<property id='a' xmlns='HTTP://www.qzarnel.example/uixml/item/v2.0'/>"
                                  "<x:f xmlns:x='urn:x'><x:f/><property id='no'/></x:f>"
                                  "<u:property id='b' xmlns:u='http://www.qzarnel.example/uixml/item/2014'/>"
                                  "<property id='no' xmlns='http://www.qzarnel.example/uixml/binding/2014'/>"
                                  "<future><property id='c'/></future>");
    EXPECT_EQ(IdsOf(group->contents), "a b c ");
}

TEST(Parser, ReadsNumbersLenientlyAndAbandonsTheDocumentForOneItCannotRead)
{
    EXPECT_EQ(ParseProperty("sysattr=' +12abc'")->sysAttr, 12U);
    EXPECT_EQ(ParseProperty("sysattr='abc'")->sysAttr, 0U);
    EXPECT_EQ(ParseProperty("sysattr='-1'")->sysAttr, 4294967295U);
    EXPECT_EQ(ParseProperty("weight='-1'")->weight, -1);

    EXPECT_THROW(ParseProperty("sysattr='4294967296'"), exceptions::UnableToConvert);
    for (const char* child : {"<numberformat width='2147483648'/>", "<linearscale slope='x'/>", "<minmaxrange min=''/>",
                              "<minmaxrange max='1e999'/>", "<linearscale offset='inf'/>"})
        EXPECT_THROW(ParseProperty("", child), exceptions::UnableToConvert) << child;
}

TEST(Parser, CarriesTheOrderForwardWithinAnItemAndCountsPositions)
{
    const auto items = ParseItems("<item><group order='5'><property/><arraytable order='7'><property/><property/>"
                                  "</arraytable><command id='reset'/><message order='-1'/></group>"
                                  "<group><arraytable><property/></arraytable></group></item>"
                                  "<item><group><property/></group></item>");
    const auto place = [](const auto& definition) { return std::pair(definition->order, definition->position); };
    const auto columns = [](const auto& table) { return dynamic_cast<TableDefinition&>(*table).columns; };

    const auto& first = items.at(0)->groups.at(0);
    EXPECT_EQ(place(first), std::pair(5, 1));
    EXPECT_EQ(place(first->contents.at(0)), std::pair(5, 1));
    EXPECT_EQ(place(columns(first->contents.at(1)).at(1)), std::pair(7, 2));
    EXPECT_EQ(place(first->commands.at(0)), std::pair(7, 3));
    EXPECT_EQ(place(first->messages.at(0)), std::pair(-1, 4));

    const auto& second = items.at(0)->groups.at(1);
    EXPECT_EQ(place(second), std::pair(-1, 2));
    EXPECT_EQ(place(columns(second->contents.at(0)).at(0)), std::pair(-1, 1));
    EXPECT_EQ(place(items.at(1)->groups.at(0)), std::pair(LastPlace, 1));
}

TEST(Parser, RehomesOrDropsElementsThatAreOutOfPlace)
{
    const auto items = ParseItems("<group id='no'/><command id='reset'/>"
                                  "<item><property id='early'/><group id='g'><x><command id='SelfTest'/></x>"
                                  "<command id='idle'/></group><property id='no'/><message id='late'/></item>"
                                  "<item><group id='h'/></item>");
    EXPECT_EQ(IdsOf(items.at(0)->groups), "g ");
    EXPECT_EQ(IdsOf(items.at(0)->commands), "SelfTest ");
    EXPECT_EQ(IdsOf(items.at(0)->groups.at(0)->contents), "early ");
    EXPECT_EQ(IdsOf(items.at(0)->groups.at(0)->commands), "");
    EXPECT_EQ(IdsOf(items.at(1)->groups.at(0)->contents), "");
    EXPECT_EQ(IdsOf(items.at(1)->groups.at(0)->messages), "late ");
}

TEST(Parser, TakesTheFirstRangeAndMapEntryButTheLastFormatAndScale)
{
    const auto group =
        ParseGroup("<property><bitsetoptions sysattr='4'/><constoptions><option value='no'/></constoptions>"
                   "<minmaxrange min='bad'/><byteformat/><numberformat width='3'/>"
                   "<map value='a' caption='first'/><map value='A' caption='second'/>"
                   "<linearscale slope='9'/><linearscale offset='2'/></property>"
                   "<numberformat/><property><constoptions/></property>");
    EXPECT_EQ(XmlOf(*PropertyAt(*group, 0).range), "<bitsetoptions sysattr='4' index='0'  />");
    EXPECT_EQ(XmlOf(*PropertyAt(*group, 0).format), "<map value='a' caption='first' />"
                                                    "<numberformat width='3' padding='-1' precision='-1' />"
                                                    "<linearscale slope='1.000000e+00' offset='2.000000e+00'  />");
    EXPECT_EQ(XmlOf(*PropertyAt(*group, 1).range), "<constoptions></constoptions>");
    EXPECT_EQ(XmlOf(*PropertyAt(*group, 1).format), "");
}

TEST(Parser, ResolvesWholeTextsThatNameAConstant)
{
    const auto items = ParseItems(
        "<str name='title'>old</str><item><group caption='{Title}'>"
        "<property caption='{TITLE}' placeholder='{title}' undefinedif='{title}'><map value='{title}' "
        "caption='{title}'/>"
        "<numberformat units='{title}'/></property><arraytable><property caption='{title}'/></arraytable>"
        "<property caption='a {title}' placeholder='{none}'/><property caption='{' placeholder='{\u00C4}'/>"
        "<message>{targetaddress}</message></group>"
        "<command caption='{title}' description='{title}'><browse url='http://{targetaddress}/'/></command>"
        "<switch><default><if><condition><eq value='{title}'/></condition><setprop caption='{title}'/></if></default>"
        "</switch></item>"
        "<uistrings><str name='title'> N<b>e</b>w &amp;</str><str name='\u00E4'>umlaut</str>"
        "<str name='targetaddress'>no</str></uistrings>");
    const std::string xml = XmlOf(*items.at(0));
    for (const char* expected :
         {"<group caption=' New &amp;'", "<property caption=' New &amp;'",
          "undefinedif='{title}' placeholder=' New &amp;'", "value='{title}' caption=' New &amp;'",
          "units=' New &amp;'", "count='0' ><property caption=' New &amp;'", "caption='a {title}'",
          "placeholder='{none}'", "caption='{'", "placeholder='umlaut'", ">target</message>",
          "caption=' New &amp;' description=' New &amp;'", "url='http://target/'",
          "value='{title}' /></condition><setprop parsedid='p:.' caption=' New &amp;'"})
        EXPECT_THAT(xml, testing::HasSubstr(expected));
}

TEST(Parser, GivesAMessageAllOfItsTextAlsoAroundAConstant)
{
    const auto items = ParseItems("<item><group><message>Call <str name='who'>the <b>lab</b></str> now</message>"
                                  "<property caption='{who}'/></group></item>");
    const auto& group = *items.at(0)->groups.at(0);
    EXPECT_EQ(group.messages.at(0)->text.View(), "Call the lab now");
    EXPECT_THAT(XmlOf(group), testing::HasSubstr("caption='the lab'"));
}

TEST(Parser, RefusesMalformedAndTooDeeplyNestedDocuments)
{
    const auto nested = [](std::size_t depth) { return Repeated("<not>", depth) + Repeated("</not>", depth); };
    const auto parse = [](const std::string& text) {
        PointerList<ItemDefinition> definitions;
        PointerList<Binding> bindings;
        const UixmlResult result = ParseDefinitions(text, L"target", nullptr, definitions);
        EXPECT_EQ(ParseBindings(text, bindings), result);
        return result;
    };

    std::string entities = "<!DOCTYPE d [<!ENTITY e0 'aaaaaaaaaa'>";
    for (int level = 1; level < 10; ++level)
    {
        const std::string inner = "&e" + std::to_string(level - 1) + ";";
        entities += "<!ENTITY e" + std::to_string(level) + " '" + Repeated(inner, 10) + "'>";
    }

    EXPECT_EQ(parse(nested(256)), UixmlResult::Success);
    for (const std::string& text :
         {std::string(), std::string("<a><item></a>"), std::string("<a id='\xFF'/>"), std::string("<a/><b/>"),
          nested(257), nested(200000), entities + "]><d>&e9;</d>", "<x:a xmlns:x='urn:x'>" + nested(256) + "</x:a>"})
        EXPECT_EQ(parse(text), UixmlResult::MalformedDocument) << text.substr(0, 40);
}

// Nesting is not validated, so whatever a document puts where must still give a model that can be used.
TEST(Parser, SurvivesEveryElementInsideEveryOther)
{
    const std::string names[] = {"item",  "group",    "property",  "arraytable", "command",      "browse", "launch",
                                 "param", "regparam", "message",   "str",        "constoptions", "switch", "if",
                                 "case",  "default",  "condition", "setmsg",     "and",          "not",    "eq"};
    const auto wrap = [](const std::string& name, const std::string& content) {
        return "<" + name + (name == "param" ? " name='n' sysattr='1'>" : ">") + content + "</" + name + ">";
    };

    FakeItem item;
    const TaskMemorySpy spy;
    for (const auto& outer : names)
    {
        for (const auto& middle : names)
        {
            std::string content;
            for (const auto& inner : names)
                content += wrap("group", wrap(outer, wrap(middle, wrap(inner, "text"))));
            for (const auto& definition : ParseItems(wrap("item", content)))
            {
                ParseItems(XmlOf(*definition));
                ChangeInfoMap changes;
                for (const auto& rule : definition->rules)
                    rule->Apply(&item, changes);
            }
        }
    }
    EXPECT_EQ(spy.LiveBlocks(), 0U);
}
