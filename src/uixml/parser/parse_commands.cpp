#include "uixml/parser/parse_context.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

using Segments = PointerList<ArgSegmentDefinition>;

// The length of the piece that the text begins with: a name in braces, or plain text up to the next opening brace.
// An opening brace that is never closed takes the whole rest.
std::size_t PieceLength(std::string_view text, bool hasClosingBrace)
{
    if (text.front() != '{')
        return text.find('{');
    if (!hasClosingBrace)
        return text.size();
    const std::size_t brace = text.find_first_of("{}", 1);
    return text[brace] == '}' ? brace + 1 : brace;
}

// A name in braces that is no parameter's becomes a literal of its own, so that it can still be a constant.
IntrusivePtr<ArgSegmentDefinition> MakeSegment(std::string_view piece, const Segments& parameters)
{
    if (piece.starts_with('{') && piece.ends_with('}'))
    {
        const NarrowString name = ReadAttributeIdentifier(piece.substr(1, piece.size() - 2));
        const auto found = std::ranges::find_if(parameters, [&](const auto& each) { return each->GetName() == name; });
        if (found != parameters.end())
            return *found;
    }
    return MakeIntrusive<StringArgSegment>(Utf8String(piece));
}

Segments SplitActionText(std::string_view text, const Segments& parameters)
{
    Segments segments;
    const std::size_t lastClose = text.rfind('}');
    for (std::size_t start = 0; start < text.size();)
    {
        const std::string_view rest = text.substr(start);
        const std::string_view piece = rest.substr(0, PieceLength(rest, lastClose != text.npos && lastClose > start));
        segments.push_back(MakeSegment(piece, parameters));
        start += piece.size();
    }
    return segments;
}

} // namespace

void ParseContext::StartCommand(const Attributes& attributes)
{
    m_command = MakeIntrusive<CommandDefinition>(ReadHeader(attributes, ++m_positionCounter));
    m_command->itemExpert = {};
    m_command->caption = attributes.Display("caption");
    m_command->description = attributes.Display("description");
    m_command->visible = !attributes.Is("visible", "false");
    m_command->enable = !attributes.Is("enable", "false");
}

void ParseContext::EndCommand()
{
    auto command = std::move(m_command);
    if (!command)
        return;

    command->action = std::move(m_action);
    if (command->action || IsBuiltInCommandId(command->id))
        (ParentIs("group") ? m_groupCommands : m_itemCommands).push_back(std::move(command));
}

void ParseContext::StartBrowse(const Attributes& attributes)
{
    m_actionText = attributes.Text("url");
    m_action = MakeIntrusive<BrowseAction>();
}

void ParseContext::StartLaunch(const Attributes& attributes)
{
    m_actionText = attributes.Text("args");
    m_action = MakeIntrusive<LaunchAction>(attributes.Identifier("appid"), m_launchStrategy.Get());
}

void ParseContext::EndAction()
{
    if (m_action && m_action->segments.empty())
        m_action->segments = SplitActionText(m_actionText, m_parameters);
    m_parameters.clear();
}

void ParseContext::StartParameter(const Attributes& attributes)
{
    m_valueMap.entries.clear();
    if (attributes.Text("name").empty() || attributes.Text("sysattr").empty())
        return;

    m_parameter = MakeIntrusive<SysApiArgSegment>(attributes.Identifier("name"));
    m_parameter->sysAttr = attributes.Unsigned("sysattr");
    m_parameter->sysExpert = attributes.Identifier("sysexpert");
    m_parameter->index = attributes.Unsigned("index");
    m_parameters.emplace_back(m_parameter);
}

// The format of an ignored parameter is dropped with it.
void ParseContext::EndParameter()
{
    auto format = TakeFormat();
    if (const auto parameter = std::move(m_parameter))
        parameter->format = std::move(format);
}

void ParseContext::StartRegisteredParameter(const Attributes& attributes)
{
    m_valueMap.entries.clear();
    if (dynamic_cast<const LaunchAction*>(m_action.Get()) && !attributes.Text("name").empty())
        m_parameters.emplace_back(MakeIntrusive<RegisteredArgSegment>(attributes.Identifier("name"), m_launchStrategy));
}

} // namespace qz::wdr::uixml
