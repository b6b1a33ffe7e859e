/*
 * Builds the targets that feed damaged XML to the readers of bindings, definitions and definition
 * files. Each target pairs samples and words for the mutator with a check. The check parses the
 * input and then uses the result as the program would: it evaluates conditions, applies rules,
 * formats attributes, and writes the model back as XML. Refusals of the expected kinds pass
 * through Attempt without harm, while other exceptions leave the check and count as faults.
 */
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/machine/temp_folder.h"
#include "tests/robustness/mutation/target.h"
#include "tests/support/fake_item.h"
#include "uixml/local_documents.h"
#include "uixml/model/merge.h"
#include "uixml/parser/parser.h"

#include <expat.h>

#include <cmath>
#include <memory>

namespace mutation
{

namespace
{

using namespace qz::wdr::uixml;
namespace exceptions = qz::pkw::exception;

constexpr HRESULT ReadFailure = E_ACCESSDENIED;

// Pieces for the mutator to put into a document. The numbers 2 to 13 are attribute ids of the
// sample item, &e; is an entity that only one sample declares, and &#0; is a character that XML
// forbids.
const std::vector<std::string_view> DocumentWords = {
    "true",  "FALSE",   "always", "{",     "}",    "{}",        "{c}", "{n}{n", "{targetaddress}",
    "&amp;", "&quot;",  "\\",     "&#10;", "&#0;", "&#x1F600;", "&e;", "]]>",   "<![CDATA[<]]>",
    "<!--",  "<?xml?>", "2",      "3",     "4",    "5",         "6",   "7",     "8",
    "9",     "10",      "11",     "12",    "13",
};

// The samples' attribute ids are small, so that a changed one often names a value of another type.
FakeItem MakeItem()
{
    // Beside ordinary values there are limits, an infinity, a NaN and an attribute that fails to
    // be read. A changed id can thus push arithmetic over the edge: twice the -1e308 of id 10 no
    // longer fits a double.
    FakeItem item{{1, true},
                  {2, INT32_MIN},
                  {3, 3U},
                  {4, 1.5},
                  {5, IID_ISysItem},
                  {6, L"a \"b\" \u00E4\\"},
                  {7, SysTime{{0, 0, 0xE0000000, 0}}},
                  {8, FakeItem::Unreadable{PropertyType::Int32, ReadFailure}},
                  {9, UINT32_MAX},
                  {10, -1e308},
                  {11, HUGE_VAL},
                  {12, std::nan("")},
                  {13, INT32_MAX}};
    return item.AddExpert(L"a", 1).AddExpert(L"b", 2);
}

// Knows the application "app", whose every value is a path.
class OneApplication final : public ILaunchStrategy
{
    WideString GetApplicationValue(const NarrowString& appId, const NarrowString&) const override
    {
        // Another name, as a changed appid gives, is refused with an exception that Attempt
        // accepts.
        if (appId.View() != "app")
            Throw(exceptions::InvalidOperation());
        return L"C:\\app.exe";
    }
    bool IsValidPath(const WideString&) const override { return true; }
};

// False when the step refuses the document in one of the ways that its callers are told of.
bool Attempt(const std::function<void()>& step)
{
    // Only the listed types are swallowed. Anything else, such as std::bad_cast, goes on to the
    // caller. A thrown HRESULT must be the one that the unreadable attribute 8 yields or the one
    // for an unsupported request.
    try
    {
        step();
        return true;
    }
    catch (const exceptions::UnableToConvert&)
    {
    }
    catch (const exceptions::InvalidSequence&)
    {
    }
    catch (const exceptions::InvalidArgument&)
    {
    }
    catch (const exceptions::InvalidOperation&)
    {
    }
    catch (const HRESULT result)
    {
        Demand(result == ReadFailure || result == SysResult::NotSupported, "a thrown result is the item's");
    }
    return false;
}

void Write(const ModelObject& object)
{
    Attempt([&] {
        const WideString text = object.ToXml();
        // The encoding is named because the text has no byte order mark. The length is in bytes,
        // twice the number of characters, and XML_TRUE marks the end, so an unclosed element is an
        // error too. This parser does not process namespaces, so an undeclared prefix goes
        // unnoticed.
        const qz::pkw::osdep::UniqueResource<XML_Parser, ::XML_ParserFree> parser(::XML_ParserCreate("UTF-16LE"));
        const auto bytes = std::as_bytes(std::span(text.View()));
        Demand(::XML_Parse(parser.Get(), reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                           XML_TRUE) == XML_STATUS_OK,
               "what is written is well-formed");
    });
}

void Show(const PropertyDefinition& property, FakeItem& item)
{
    Attempt([&] {
        if (!property.IsDefined(&item))
            return;
        for (const ForDisplay forDisplay : {ForDisplay::No, ForDisplay::Yes})
            property.format->FormatItemAttribute(&item, property.GetAttributeId(&item), forDisplay);
    });
}

void Show(const PointerList<CommandDefinition>& commands, FakeItem& item)
{
    // Each command has its own Attempt, so one refusal does not keep the next from being tried. A
    // missing action gives null from both casts and is passed over.
    for (const auto& command : commands)
    {
        if (const auto* browse = dynamic_cast<const BrowseAction*>(command->action.Get()))
            Attempt([&] { browse->GetTarget(&item); });
        else if (const auto* launch = dynamic_cast<const LaunchAction*>(command->action.Get()))
            Attempt([&] { launch->GetArguments(&item); });
    }
}

// All that a device item and its settings view do with a definition.
void Show(const ItemDefinition& definition, FakeItem& item)
{
    Write(definition);
    // Called outside Attempt, so whatever it throws is a fault, even a type that is accepted
    // elsewhere.
    definition.GetAttributeIds();

    // Shared by all rules, so a later rule meets the changes of the earlier ones.
    ChangeInfoMap changes;
    for (const auto& rule : definition.rules)
        Attempt([&] { rule->Apply(&item, changes); });

    Show(definition.commands, item);
    for (const auto& group : definition.groups)
    {
        Show(group->commands, item);
        for (const auto& content : group->contents)
        {
            // The cast to a reference throws std::bad_cast when IsTable and the real type
            // disagree, and no Attempt surrounds it.
            if (!content->IsTable())
                Show(dynamic_cast<const PropertyDefinition&>(*content), item);
            else
                for (const auto& column : dynamic_cast<const TableDefinition&>(*content).columns)
                    Show(*column, item);
        }
    }
}

// Answers whether the parser reported full success; false is a refusal and not a fault.
// Definitions that come with another result are still merged and shown, since a caller may get
// them as well. After an exception the list has to be empty.
bool CheckDefinitions(std::string_view text, FakeItem& item)
{
    PointerList<ItemDefinition> definitions;
    UixmlResult result{};
    if (!Attempt([&] { result = ParseDefinitions(text, L"host", MakeIntrusive<OneApplication>().Get(), definitions); }))
    {
        Demand(definitions.empty(), "a parse that throws gives nothing");
        return false;
    }

    Show(*MergeItemDefinitions(definitions, &item), item);
    return result == UixmlResult::Success;
}

bool CheckBindings(std::string_view text, FakeItem& item)
{
    PointerList<Binding> bindings;
    UixmlResult result{};
    if (!Attempt([&] { result = ParseBindings(text, bindings); }))
    {
        Demand(bindings.empty(), "a parse that throws gives nothing");
        return false;
    }

    for (const auto& binding : bindings)
    {
        Attempt([&] { binding->AppliesTo(&item); });
        // A binding may come without a condition, as in the last sample.
        if (binding->condition)
            Write(*binding->condition);
    }
    return result == UixmlResult::Success;
}

} // namespace

// The test runs each sample unchanged first and requires success, so a new one must parse. That
// includes the unknown element future and the foreign x:f, which do not spoil the result. The
// entity e expands to a, one of the item's experts.
Target MakeBindingsTarget()
{
    return {
        Syntax::Xml,
        {"<allbindings><binding id='x' sysexpert='b'><eq sysattr='1' value='true'/></binding></allbindings>",
         "<binding id='x'><and><has sysattr='2' index='1'/><not><eq sysattr='4' value='1.5'/></not></and></binding>",
         "<binding id='x'><or><eq sysattr='2' count='3' value='3'/><future/></or></binding>",
         "<!DOCTYPE a [<!ENTITY e 'a'>]><a xmlns='http://www.qzarnel.example/uixml/binding/2014'>"
         "<binding sysexpert='&e;'><x:f xmlns:x='urn:x'><has/></x:f></binding></a>"},
        DocumentWords,
        [item = MakeItem()](const std::string& input) mutable { return CheckBindings(input, item); }};
}

// The samples refer to values that the item really has, so that they reach deep before anything is
// changed. The switch on attribute 3 finds its value 3 and takes the case, and the condition of
// the last sample holds, because attribute 99 is absent and attribute 1 is true. An item is
// accepted with or without definitions around it.
Target MakeDefinitionsTarget()
{
    const auto inDefinitions = [](const std::string& children) {
        return "<definitions>" + children + "</definitions>";
    };
    const auto inItem = [](const std::string& children) { return "<item>" + children + "</item>"; };
    const auto inGroup = [](const std::string& children) {
        return "<item id='i'><group id='g'>" + children + "</group></item>";
    };
    return {
        Syntax::Xml,
        {inGroup("<property id='p' sysattr='4' type='double' undefinedif='0'><linearscale slope='2' offset='1'/>"
                 "<numberformat precision='2' padding='3' units='{c}'/><minmaxrange min='1' maxattr='3'/></property>"),
         inGroup("<property sysattr='3' delayed='true'><map value='1' caption='{c}'/><numberformat width='3'/>"
                 "<constoptions><option value='1'/></constoptions></property>"),
         inGroup("<arraytable id='p' count='3'><property sysattr='9' index='0'><byteformat sourceunits='kb'/>"
                 "<arrayoptions sysattr='2' count='3'/></property></arraytable>"),
         inGroup("<property sysattr='6' sysexpert='b'><multilinestring/><stringlistoptions separator=';'/>"
                 "<bitsetoptions sysattr='9'/></property><message id='m' severity='error'>text</message>"),
         inGroup("<command id='c'><launch appid='app' args='{r} \"{n}\" {n}'><regparam name='r'/>"
                 "<param name='n' sysattr='6'/></launch></command>"),
         inDefinitions("<item><command caption='{c}'><browse url='http://{targetaddress}/{n}'><param name='n' "
                       "sysattr='2'><byteformat/></param></browse></command></item><str name='c'>text</str>"),
         inDefinitions(
             "<item sysexpert='a' weight='1'><group id='g' order='1'><property id='p' caption='P'/></group>"
             "<command id='reset'/></item><item sysexpert='b'><group id='G'><property id='p' weight='0'/></group>"
             "</item>"),
         inItem("<rules delayedtags='1;2'><switch sysattr='3'><case value='3'><setprop id='p' caption='{c}'/></case>"
                "<default><setcmd id='c' enable='false'/></default></switch></rules>"),
         inItem("<if><condition><and><not><has sysattr='99'/></not><or><eq sysattr='1' value='true'/></or></and>"
                "</condition><setmsg id='m' text='t'>text</setmsg></if>")},
        DocumentWords,
        [item = MakeItem()](const std::string& input) mutable { return CheckDefinitions(input, item); }};
}

// On its way from a file, a definition loses its prolog and gets its id.
Target MakeDefinitionFileTarget()
{
    // The folder is held by a shared pointer, so that copies of the lambda use the same one and it
    // lasts as long as the last of them.
    return {Syntax::Xml,
            {"\xEF\xBB\xBF<?xml version='1.0'?>\r\n<item weight='1'><group/></item>\r\n",
             "<u:item xmlns:u='http://www.qzarnel.example/uixml/item/v2.0'/>"},
            DocumentWords,
            [folder = std::make_shared<TempFolder>(), item = MakeItem()](const std::string& input) mutable {
                folder->Write(L"a.def.xml", input);
                NarrowString text = "<definitions>";
                // The reader appends to the opening tag already in the text, and the closing tag
                // is added afterwards. Damaged content must not fail here, because judging it is
                // left to the parse that follows.
                Demand(ReadLocalDefinitions(folder->Path(), {L"a"}, L"", text) == UixmlResult::Success,
                       "a file is read whatever it holds");
                return CheckDefinitions(text + "</definitions>", item);
            }};
}

} // namespace mutation
