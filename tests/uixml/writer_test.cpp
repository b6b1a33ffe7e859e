#include "tests/uixml/decimal_comma.h"
#include "tests/uixml/documents.h"

// The settings view reads this text, so it is pinned down to the blank.
TEST(Writer, WritesAnItemForTheSettingsView)
{
    const auto items = ParseItems(
        "<item id='i' sysexpert='e' weight='3'><command id='reset' caption='R' description='D' enable='false'/>"
        "<group id='g' caption='&quot;A&quot; &amp; \u00C4' order='1' weight='2'>"
        "<message id='m' severity='Warning' visible='false'>a &lt; b</message>"
        "<command><browse url='x&amp;{p}'><param name='p' sysattr='1' sysexpert='e'><byteformat sourceunits='kb'/>"
        "</param></browse></command>"
        "<property id='p' caption='P' sysattr='4294967295' index='2' sysexpert='f' visible='false' writable='true'"
        " delayed='true' undefinedif='' placeholder='-' type='timestamp'><multilinestring/><strlenrange/></property>"
        "<arraytable id='t' count='9'><property/></arraytable></group><group/>"
        "<rules delayedtags='5'><switch sysattr='7'><case value=''>"
        "<setprop id='p' caption='C' writable='' visible='always'/><setcmd id='c' enable='true' "
        "visible='false'/></case>"
        "<default><setmsg id='m' text='&lt;' severity='error'/><setmsg id='n' visible='true'/></default></switch>"
        "<if><condition><or><not><has sysattr='1'/></not></or></condition></if></rules></item>");

    EXPECT_EQ(
        XmlOf(*items.at(0)),
        "<item weight='3' sysexpert='e' >"
        "<group id='g' itemid='i' caption='&quot;A&quot; &amp; \u00C4' order='1' weight='2' >"
        "<property id='p' itemid='i' caption='P' sysattr='-1' index='2' sysexpert='f' order='1' weight='0' "
        "visible='false' writable='true' delayed='true' undefinedif='' placeholder='-' type='timestamp' >"
        "<multilinestring /></property>"
        "<arraytable id='t' itemid='i' count='9' ><property itemid='i' sysattr='0' index='0' order='1' weight='0' "
        "visible='true' writable='false' delayed='false' ></property></arraytable>"
        "<command itemid='i' order='1' weight='0' visible='true' enable='true' ><browse url='x&amp;{p}' >"
        "<param name='p' sysattr='1' sysexpert='e' index='0' ><byteformat sourceunits='kb' "
        "/></param></browse></command>"
        "<message severity='warning' id='m' itemid='i' weight='0' order='1' visible='false' >a &lt; b</message></group>"
        "<group itemid='i' order='1' weight='0' ></group>"
        "<command id='reset' itemid='i' caption='R' description='D' order='2147483647' weight='0' visible='true' "
        "enable='false' />"
        "<rules><switch><case><condition><eq sysattr='7' index='0' count='0' value='' /></condition>"
        "<setprop parsedid='p:i.p' visible='always' writable='' caption='C' />"
        "<setcmd parsedid='c:i.c' visible='false' enable='true' /></case>"
        "<default><setmsg parsedid='m:i.m' severity='error' >&lt;</setmsg><setmsg parsedid='m:i.n' visible='true' />"
        "</default></switch><switch><case><condition><or><not><has sysattr='1' index='0' /></not></or></condition>"
        "</case></switch></rules></item>");
}

TEST(Writer, WritesRangesWithAPointInEveryLocale)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<arrayoptions sysattr='1' count='2'/>", "<arrayoptions sysattr='1' count='2' />"},
        {"<stringlistoptions sysattr='1' separator=';'/>",
         "<stringlistoptions sysattr='1' index='0' separator=';'  />"},
        {"<constoptions><option value='b'/><option/></constoptions>",
         "<constoptions><option value='b' /><option value='' /></constoptions>"},
        {"<minmaxrange/>", "<minmaxrange min='2.225074e-308' max='1.797693e+308' />"},
        {"<minmaxrange min='-1.5' minattr='4' maxattr='5'/>", "<minmaxrange min='-1.500000e+00' maxattr='5' />"},
        {"<minmaxrange minattr='4' max=' +1e3 V'/>", "<minmaxrange minattr='4' max='1.000000e+03' />"},
    };
    const DecimalComma german;
    for (const auto& [range, written] : cases)
        EXPECT_EQ(XmlOf(*ParseProperty("", range)->range), written);
}

TEST(Writer, ListsMapEntriesByValueIgnoringCase)
{
    EXPECT_EQ(XmlOf(*ParseProperty("", "<map value='B'/><map value='a'/><map value='2'/><map value='10'/>")->format),
              "<map value='10' caption='' /><map value='2' caption='' /><map value='a' caption='' />"
              "<map value='B' caption='' />");
}
