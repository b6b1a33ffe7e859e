// The text of definitions, actions, formats and ranges. The settings view parses it, so every attribute keeps its
// place.

#include "uixml/model/aggregate_format.h"
#include "uixml/model/item_definition.h"
#include "uixml/model/keyword.h"
#include "uixml/model/xml_writer.h"

#include <map>

namespace qz::wdr::uixml
{

namespace
{

// Ends the start tag with the action's template, and writes each parameter that it uses once.
void WriteTemplate(XmlWriter& writer, std::string_view attribute, const PointerList<ArgSegmentDefinition>& segments)
{
    // Segments without a name are literal text, and the others become a placeholder in braces. The
    // literal "a=", a parameter x, the literal "&b=" and x again give the template a={x}&b={x} and
    // a single child for x.
    WideString text;
    std::map<NarrowString, const ArgSegmentDefinition*> parameters;
    for (const auto& segment : segments)
    {
        const NarrowString& name = segment->GetName();
        if (name.IsEmpty())
        {
            text += WideString(segment->GetValue({}, nullptr));
        }
        else
        {
            text += L"{" + WideString(name) + L'}';
            // emplace keeps the first segment of a name and ignores later ones. The map also means
            // that parameters are written in the order of its keys, not in the order of their use.
            parameters.emplace(name, segment.Get());
        }
    }

    // The caller has left its start tag open, and the ">" here ends it. It is written even when
    // the template is empty and the attribute is left out, since the children and the caller's end
    // tag follow.
    writer.TextIfSet(attribute, text).Markup(">");
    for (const auto& [name, parameter] : parameters)
        writer.Child(parameter);
}

} // namespace

void ItemDefinition::Write(XmlWriter& writer) const
{
    writer.Markup("<item ").Integer("weight", weight).TextIfSet("sysexpert", itemExpert).Markup(">");
    writer.Children(groups).Children(commands);
    // An item without rules gets no empty "rules" element.
    if (!rules.empty())
        writer.Markup("<rules>").Children(rules).Markup("</rules>");
    writer.Markup("</item>");
}

void GroupDefinition::Write(XmlWriter& writer) const
{
    writer.Markup("<group ").TextIfSet("id", id).TextIfSet("itemid", itemId).TextIfSet("caption", caption);
    writer.Integer("order", order).Integer("weight", weight).Markup(">");
    writer.Children(contents).Children(commands).Children(messages).Markup("</group>");
}

void PropertyDefinition::Write(XmlWriter& writer) const
{
    writer.Markup("<property ").TextIfSet("id", id).TextIfSet("itemid", itemId).TextIfSet("caption", caption);
    writer.Integer("sysattr", sysAttr).Integer("index", index).TextIfSet("sysexpert", sysExpert);
    writer.Integer("order", order).Integer("weight", weight);
    writer.Keyword("visible", GetVisibilityText()).Flag("writable", writable).Flag("delayed", delayed);
    // Written with Text and not TextIfSet, so a value that is set but empty still appears as
    // undefinedif="" and stays distinct from one that is not set.
    if (undefinedIf)
        writer.Text("undefinedif", *undefinedIf);
    writer.TextIfSet("placeholder", placeholder).Keyword("type", PropertyTypeToText(type)).Markup(">");

    // Both are optional: Child writes nothing for null, so a property without format or range just
    // has fewer children.
    writer.Child(format.Get()).Child(range.Get());
    if (flags & MultilineFlag)
        writer.Markup("<multilinestring />");
    writer.Markup("</property>");
}

void TableDefinition::Write(XmlWriter& writer) const
{
    writer.Markup("<arraytable ").TextIfSet("id", id).TextIfSet("itemid", itemId).Integer("count", countAttr);
    writer.Markup(">").Children(columns).Markup("</arraytable>");
}

void CommandDefinition::Write(XmlWriter& writer) const
{
    writer.Markup("<command ").TextIfSet("id", id).TextIfSet("itemid", itemId);
    writer.TextIfSet("caption", caption).TextIfSet("description", description);
    writer.Integer("order", order).Integer("weight", weight).Flag("visible", visible).Flag("enable", enable);
    // The start tag is still open here, because only the action decides whether the element has
    // content or closes itself.
    if (action)
        writer.Markup(">").Child(action.Get()).Markup("</command>");
    else
        writer.Markup("/>");
}

void MessageDefinition::Write(XmlWriter& writer) const
{
    // Keyword leaves the attribute out when it is handed an empty keyword, and it does not escape,
    // which suits fixed words but not text from a document.
    writer.Markup("<message ").Keyword("severity", KeywordOf(severity, SeverityKeywords));
    writer.TextIfSet("id", id).TextIfSet("itemid", itemId);
    // Weight stands before order here, the other way round than in groups, properties and
    // commands.
    writer.Integer("weight", weight).Integer("order", order).Flag("visible", visible);
    // The text is the content of the element and not an attribute, so the element is never
    // self-closing, even when the text is empty.
    writer.Markup(">").CharacterData(text).Markup("</message>");
}

void BrowseAction::Write(XmlWriter& writer) const
{
    // The argument is evaluated before the body of WriteTemplate runs, so the start tag is in the
    // text before the template attribute is added to it.
    WriteTemplate(writer.Markup("<browse "), "url", segments);
    writer.Markup("</browse>");
}

void LaunchAction::Write(XmlWriter& writer) const
{
    // Without a path the action writes nothing at all, and a command that holds it ends up with an
    // empty body. The path itself does not appear in the text, just the id and the arguments.
    if (m_path.IsEmpty())
        return;
    WriteTemplate(writer.Markup("<launch ").TextIfSet("appid", appId), "args", segments);
    writer.Markup("</launch>");
}

void SysApiArgSegment::Write(XmlWriter& writer) const
{
    // The name is the one that WriteTemplate puts in braces, and it links this element to its
    // places in the template.
    writer.Markup("<param ").TextIfSet("name", GetName()).Integer("sysattr", sysAttr).TextIfSet("sysexpert", sysExpert);
    writer.Integer("index", index).Markup(">").Child(format.Get()).Markup("</param>");
}

void RegisteredArgSegment::Write(XmlWriter& writer) const
{
    writer.Markup("<regparam ").TextIfSet("name", GetName()).Markup("/>");
}

void NumberFormatInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<numberformat ").TextIfSet("units", units);
    writer.Integer("width", width).Integer("padding", padding).Integer("precision", precision).Markup("/>");
}

void ByteFormatInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<byteformat ").TextIfSet("sourceunits", sourceUnits).Markup("/>");
}

void AggregateFormatInfo::Write(XmlWriter& writer) const
{
    // An aggregate has no element of its own. Its value map, formatter and scale become direct
    // children of whatever element is being written, and null parts are left out.
    m_valueMap.Write(writer);
    writer.Child(m_formatter.Get()).Child(m_scale.Get());
}

WideString ValueMap::ToXml() const
{
    XmlWriter writer;
    // The result is a run of "map" elements without a common root, and it is empty when there are
    // no entries.
    Write(writer);
    return writer.Result();
}

void ValueMap::Write(XmlWriter& writer) const
{
    // Text keeps empty values and captions, so each entry has both attributes.
    for (const auto& [value, caption] : entries)
        writer.Markup("<map ").Text("value", value).Text("caption", caption).Markup("/>");
}

void LinearScale::Write(XmlWriter& writer) const
{
    writer.Markup("<linearscale ").Real("slope", slope).Real("offset", offset).Markup(" />");
}

void AttributeListRangeInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<arrayoptions ").Integer("sysattr", sysAttr).Integer("count", countAttr).Markup("/>");
}

void BitSetRangeInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<bitsetoptions ").Integer("sysattr", sysAttr).Integer("index", index).Markup(" />");
}

void DelimitedListRangeInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<stringlistoptions ").Integer("sysattr", sysAttr).Integer("index", index);
    writer.TextIfSet("separator", separator).Markup(" />");
}

void ConstOptionsRangeInfo::Write(XmlWriter& writer) const
{
    // The element is written even without options, so an empty list still differs from having no
    // range.
    writer.Markup("<constoptions>");
    for (const Utf8String& option : options)
        writer.Markup("<option ").Text("value", option).Markup("/>");
    writer.Markup("</constoptions>");
}

void MinMaxRangeInfo::Write(XmlWriter& writer) const
{
    writer.Markup("<minmaxrange ");
    // Attribute 0 means that the bound is a constant. Each bound is decided on its own: with
    // minAttr 0, min 1 and maxAttr 12 the element gets "min" with the real number 1 and
    // maxattr="12".
    if (minAttr != 0)
        writer.Integer("minattr", minAttr);
    else
        writer.Real("min", min);
    if (maxAttr != 0)
        writer.Integer("maxattr", maxAttr);
    else
        writer.Real("max", max);
    writer.Markup("/>");
}

} // namespace qz::wdr::uixml
