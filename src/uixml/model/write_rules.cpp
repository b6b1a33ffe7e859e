// The text of rules and conditions. Every rule is written as a switch, and targets by their parsed ids.

#include "uixml/model/rule.h"
#include "uixml/model/set_element.h"
#include "uixml/model/xml_writer.h"

namespace qz::wdr::uixml
{

namespace
{

void WriteSetElement(XmlWriter& writer, const SetElement& element, const CaseAction& action)
{
    // The tag stays open until the end of the function, since a message may still need character
    // data.
    writer.Markup("<").Markup(element.name).Markup(" ").Text("parsedid", action.target);
    // The table of the element sets the order, not the order in which the changes were made. A
    // change that the table lacks is not written as an attribute, such as Enable on a property.
    for (const auto& [change, name] : element.attributes)
    {
        if (const auto found = action.changes.find(change); found != action.changes.end())
            writer.Text(name, found->second);
    }

    // The comparison is by address, so the caller has to pass SetMessage itself and not a copy. A
    // text that is set but empty still gets a start and an end tag.
    if (const auto text = action.changes.find(Change::Text); &element == &SetMessage && text != action.changes.end())
        writer.Markup(">").CharacterData(text->second).Markup("</setmsg>");
    else
        writer.Markup("/>");
}

} // namespace

void Rule::Write(XmlWriter& writer) const
{
    writer.Markup("<switch>").Children(cases).Markup("</switch>");
}

void Case::Write(XmlWriter& writer) const
{
    // A null condition marks the default case, and the end tag below has to follow the same test.
    if (condition)
        writer.Markup("<case><condition>").Child(condition.Get()).Markup("</condition>");
    else
        writer.Markup("<default>");
    writer.Children(actions).Children(rules).Markup(condition ? "</case>" : "</default>");
}

void CaseAction::Write(XmlWriter& writer) const
{
    // The prefix of the target selects the element name. A target with none of the three prefixes
    // writes nothing, just as Apply records nothing new for it.
    for (const SetElement* element : {&SetProperty, &SetCommand, &SetMessage})
    {
        if (target.View().starts_with(element->targetPrefix))
            WriteSetElement(writer, *element, *this);
    }
}

void AndElement::Write(XmlWriter& writer) const
{
    writer.Markup("<and>").Children(children).Markup("</and>");
}

void OrElement::Write(XmlWriter& writer) const
{
    writer.Markup("<or>").Children(children).Markup("</or>");
}

void NotElement::Write(XmlWriter& writer) const
{
    writer.Markup("<not>").Child(child.Get()).Markup("</not>");
}

void EqElement::Write(XmlWriter& writer) const
{
    writer.Markup("<eq ").Integer("sysattr", sysAttr).Integer("index", index).Integer("count", countAttr);
    // The value is written even when empty, because comparing with an empty text is a condition
    // too.
    writer.Text("value", value).Markup("/>");
}

void HasElement::Write(XmlWriter& writer) const
{
    writer.Markup("<has ").Integer("sysattr", sysAttr).Integer("index", index).Markup("/>");
}

} // namespace qz::wdr::uixml
