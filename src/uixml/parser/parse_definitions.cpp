#include "uixml/model/keyword.h"
#include "uixml/parser/parse_context.h"
#include "uixml/parser/parser.h"

namespace qz::wdr::uixml
{

namespace
{

constexpr std::string_view DefinitionNamespaces[] = {
    "http://www.qzarnel.example/uixml/item/v2.0",
    "http://www.qzarnel.example/uixml/item/2014",
};

} // namespace

const ParseContext::Element* ParseContext::FindElement(std::string_view name)
{
    // The frequent ones come first. Condition elements are the ConditionBuilder's.
    using C = ParseContext;
    static constexpr Element Elements[] = {
        {"property", &C::StartProperty, &C::EndProperty},
        {"str", &C::StartConstant, &C::EndConstant},
        {"map", &C::StartMap, nullptr},
        {"option", &C::StartOption, nullptr},
        {"numberformat", &C::StartNumberFormat, nullptr},
        {"byteformat", &C::StartByteFormat, nullptr},
        {"linearscale", &C::StartLinearScale, nullptr},
        {"minmaxrange", &C::StartMinMaxRange, nullptr},
        {"constoptions", &C::StartConstOptions, &C::EndConstOptions},
        {"arrayoptions", &C::StartArrayOptions, nullptr},
        {"bitsetoptions", &C::StartBitSetOptions, nullptr},
        {"stringlistoptions", &C::StartStringListOptions, nullptr},
        {"multilinestring", nullptr, &C::MarkMultiline},
        {"strlenrange", nullptr, nullptr},
        {"group", &C::StartGroup, &C::EndGroup},
        {"arraytable", &C::StartTable, &C::EndTable},
        {"message", &C::StartMessage, &C::EndMessage},
        {"command", &C::StartCommand, &C::EndCommand},
        {"browse", &C::StartBrowse, &C::EndAction},
        {"launch", &C::StartLaunch, &C::EndAction},
        {"param", &C::StartParameter, &C::EndParameter},
        {"regparam", &C::StartRegisteredParameter, nullptr},
        {"rules", &C::StartRules, nullptr},
        {"switch", &C::StartSwitch, &C::EndRule},
        {"if", &C::StartIf, &C::EndIf},
        {"case", &C::StartCase, &C::EndCase},
        {"default", &C::StartDefault, &C::EndDefault},
        {"condition", &C::StartCondition, &C::EndCondition},
        {SetProperty.name, &C::StartSetProperty, nullptr},
        {SetCommand.name, &C::StartSetCommand, nullptr},
        {SetMessage.name, &C::StartSetMessage, &C::EndSetMessage},
        {"item", &C::StartItem, &C::EndItem},
        {"uistrings", nullptr, nullptr},
        {"definitions", nullptr, nullptr},
    };

    for (const Element& element : Elements)
    {
        if (IsKeyword(name, element.name))
            return &element;
    }
    return nullptr;
}

void ParseContext::OnStartElement(std::string_view name, const Attributes& attributes)
{
    const Element* element = FindElement(name);
    if (!element)
        m_conditions.OnStartElement(name, attributes);
    else if (element->start)
        (this->*element->start)(attributes);
    m_ancestors.push_back(element);
}

void ParseContext::OnEndElement(std::string_view name)
{
    const Element* element = m_ancestors.back();
    m_ancestors.pop_back();
    if (!element)
        m_conditions.OnEndElement(name);
    else if (element->end)
        (this->*element->end)();
}

bool ParseContext::ParentIs(std::string_view name) const
{
    return !m_ancestors.empty() && m_ancestors.back() && m_ancestors.back()->name == name;
}

void ParseContext::OnCharacterData(std::string_view text)
{
    if (!m_textStarts.empty())
        m_characterData += text;
}

void ParseContext::StartCharacterData()
{
    if (m_textStarts.empty())
        m_characterData.clear();
    m_textStarts.push_back(m_characterData.size());
}

// An element's text includes that of the elements inside it, so a "str" inside a "message" takes nothing from it.
Utf8String ParseContext::EndCharacterData()
{
    const std::size_t start = m_textStarts.empty() ? 0 : m_textStarts.back();
    if (!m_textStarts.empty())
        m_textStarts.pop_back();
    return Utf8String(std::string_view(m_characterData).substr(start));
}

void ParseContext::StartConstant(const Attributes& attributes)
{
    m_constantName = attributes.Text("name");
    StartCharacterData();
}

void ParseContext::EndConstant()
{
    m_constants.Set(m_constantName, EndCharacterData());
}

const PointerList<ItemDefinition>& ParseContext::Finish(const WideString& targetHost)
{
    m_constants.Set("targetaddress", Utf8String(targetHost));
    ResolveEach(m_definitions, m_constants);
    return m_definitions;
}

UixmlResult ParseDefinitions(std::string_view text, const WideString& targetHost, ILaunchStrategy* launchStrategy,
                             PointerList<ItemDefinition>& definitions)
{
    ParseContext context(launchStrategy);
    const UixmlResult result = ReadDocument(text, DefinitionNamespaces, context);
    const auto& parsed = context.Finish(targetHost);
    definitions.insert(definitions.end(), parsed.begin(), parsed.end());
    return result;
}

} // namespace qz::wdr::uixml
