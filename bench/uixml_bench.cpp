/*
 * Times the parser and the merge step for UI definitions, on documents generated in memory.
 * Parsing 2 MB is compared with a bare Expat scan of the same text, and that time then serves as
 * the yardstick for 20 MB, to show how parsing scales. The merge is measured at two sizes in the
 * same way, and its target allows for sorting. Parsing goes through Parse, which throws on
 * failure, so a rejected document ends the benchmark instead of yielding a time.
 */
#include "bench/benchmark.h"
#include "tests/support/fake_item.h"
#include "uixml/model/merge.h"
#include "uixml/parser/parser.h"

#include <expat.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace qz::wdr::uixml;
using namespace zx::bench;

namespace
{

constexpr std::size_t Megabyte = 1024 * 1024;

// A group as a driver would write it, with some of everything. Each '#' becomes a number.
constexpr std::string_view GroupPattern = R"(
  <group id="group#" caption="{group#}" order="#">
    <property id="name#" caption="Name" sysattr="16801792" type="string" writable="true"/>
    <property id="serial#" caption="{serial#}" sysattr="16805888" type="string" placeholder="None"/>
    <property id="rate#" caption="Sample rate" sysattr="33554432" index="#" type="double" writable="true">
      <numberformat units=" kHz" precision="2"/>
      <linearscale slope="0.001"/>
      <minmaxrange min="1" max="250000.5"/>
    </property>
    <property id="mode#" caption="Terminal mode" sysattr="33558528" type="uint" writable="true" delayed="true">
      <map value="0" caption="Differential"/><map value="1" caption="Referenced"/><map value="2" caption="Floating"/>
      <constoptions><option value="0"/><option value="1"/><option value="2"/></constoptions>
    </property>
    <property id="memory#" caption="Memory" sysattr="33562624" type="double"><byteformat sourceunits="kb"/></property>
    <command id="page#" caption="Open page"><browse url="http://{host}/#"><param name="host" sysattr="5"/></browse></command>
    <message id="hot#" severity="warning" visible="false">The device is too hot to measure accurately.</message>
  </group>
  <rules><if><condition><and><has sysattr="7"/><eq sysattr="8" value="#"/></and></condition>
    <setprop id="rate#" writable="false"/><setmsg id="hot#" visible="true"/></if></rules>
  <uistrings><str name="group#">Analog input #</str><str name="serial#">Serial number</str></uistrings>)";

// Every '#' in the pattern gets the same number, so the references inside a group still match:
// with 12, both the property and the rule that sets it say "rate12".
std::string Numbered(std::string_view pattern, std::size_t number)
{
    std::string text;
    for (const char letter : pattern)
        text += letter == '#' ? std::to_string(number) : std::string(1, letter);
    return text;
}

std::string MakeDocument(std::size_t size)
{
    constexpr int GroupsPerItem = 8;
    std::string text = R"(<definitions xmlns="http://www.qzarnel.example/uixml/item/v2.0">)";
    // The number goes up with each group and not with each item, so group ids stay unique across
    // the document, and the items are called device0, device8, device16 and so on. The size is
    // tested between items, so the text runs past it by up to one item and the closing tag.
    for (std::size_t number = 0; text.size() < size;)
    {
        text += Numbered(R"(<item id="device#" sysexpert="sim" weight="10">)", number);
        for (int group = 0; group < GroupsPerItem; ++group)
            text += Numbered(GroupPattern, number++);
        text += "</item>\n";
    }
    return text + "</definitions>";
}

PointerList<ItemDefinition> Parse(std::string_view text)
{
    PointerList<ItemDefinition> definitions;
    if (ParseDefinitions(text, L"localhost", nullptr, definitions) != UixmlResult::Success)
        throw std::runtime_error("the benchmark's document is malformed");
    return definitions;
}

// Each round's model is released before the next is timed.
double TimeParse(int rounds, std::string_view text)
{
    double best = INFINITY;
    for (int round = 0; round < rounds; ++round)
    {
        // Declared outside the timed call, so that its destructor runs after the clock has
        // stopped. With several rounds in a single BestOf, the assignment would release the
        // previous model within the measured time.
        PointerList<ItemDefinition> definitions;
        best = std::min(best, BestOf(1, [&] { definitions = Parse(text); }));
    }
    return best;
}

void ScanWithExpat(std::string_view text)
{
    const XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    // Empty handlers make Expat report the elements and text as it would to a real user, so the
    // yardstick includes the cost of those calls.
    XML_SetElementHandler(parser, [](void*, const char*, const char**) {}, [](void*, const char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const char*, int) {});
    // The whole text is passed as one final buffer. Its length has to fit an int, which the 2 MB
    // document does easily.
    KeepAlive(XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE));
    XML_ParserFree(parser);
}

// Two definitions of different experts that declare the same properties, so that every one collides and is sorted.
double TimeMerge(std::size_t properties)
{
    // A prime that divides neither 1,000 nor 10,000, so i * Scramble % properties takes each value
    // once, out of order: for 1,000 it starts 0, 919, 838. With a multiple of 7,919 properties,
    // ids would repeat.
    constexpr std::size_t Scramble = 7919;
    std::string text = "<definitions>";
    for (const std::string expert : {"base", "model"})
    {
        text += R"(<item sysexpert=")" + expert + R"("><group id="settings">)";
        for (std::size_t i = 0; i < properties; ++i)
            text += Numbered(R"(<property id="p#" order="#"/>)", i * Scramble % properties);
        text += "</group></item>";
    }
    // Parsed once, ahead of the timing, so that the rounds measure the merge alone on the same
    // definitions.
    const auto bases = Parse(text + "</definitions>");

    FakeItem item;
    item.AddExpert(L"base", 1).AddExpert(L"model", 2);
    return BestOf(5, [&] { KeepAlive(MergeItemDefinitions(bases, &item)); });
}

} // namespace

ZX_BENCHMARK(UixmlParse)
{
    const std::string document = MakeDocument(2 * Megabyte);
    const double parse = TimeParse(9, document);
    report.push_back({.name = "parse 2 MB of definitions",
                      .figure = parse,
                      .yardstickName = "bare Expat",
                      .yardstick = BestOf(9, [&] { ScanWithExpat(document); }),
                      .targetRatio = 3});
    // Ten times the text may take twelve times as long, which leaves a fifth above linear growth.
    report.push_back({.name = "parse 20 MB of definitions",
                      .figure = TimeParse(5, MakeDocument(20 * Megabyte)),
                      .yardstickName = "parse 2 MB",
                      .yardstick = parse,
                      .targetRatio = 12});
}

ZX_BENCHMARK(UixmlMerge)
{
    constexpr double Few = 1000;
    constexpr double Many = 10000;
    // The target is the growth of n log n: ten times the properties, times log 10,000 / log 1,000
    // = 4 / 3, gives about 13.3. Quadratic work would come to about 100.
    report.push_back({.name = "merge 2 x 10,000 properties",
                      .figure = TimeMerge(Many),
                      .yardstickName = "merge 2 x 1,000",
                      .yardstick = TimeMerge(Few),
                      .targetRatio = Many * std::log(Many) / (Few * std::log(Few))});
}
