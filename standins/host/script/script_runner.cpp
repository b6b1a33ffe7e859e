#include "standins/host/script/script_runner.h"

#include "standins/host/core/report.h"
#include "standins/host/core/text.h"
#include "standins/host/script/console.h"

#include <algorithm>

namespace standin
{
namespace
{

constexpr std::chrono::minutes Patience{5};

// With the byte order mark, which an editor may put in front of the first line.
constexpr wchar_t Blanks[] = L" \t\r\uFEFF";

enum class Argument
{
    None,
    Required,
    Optional,
};

[[noreturn]] void Fail(const std::wstring& problem)
{
    throw std::runtime_error(ToUtf8(problem));
}

std::wstring Quoted(std::wstring_view text)
{
    return L'"' + std::wstring(text) + L'"';
}

std::wstring_view Trim(std::wstring_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

void PrintPrompt(const Prompt& prompt)
{
    Print(L'[' + (prompt.caption.empty() ? HostName : prompt.caption) + L"] " + prompt.text + L'\n');
}

void PrintEntries(const NodePtr& item, MenuKind kind)
{
    for (const std::wstring& line : MenuToLines(ReadMenu(item.Get(), kind)))
        Print(line + L'\n');
}

} // namespace

ScriptRunner::ScriptRunner()
    : m_frontEnd(PrintPrompt, [this](const std::wstring& problem) { ReportFailure(ToUtf8(problem)); })
{
}

bool ScriptRunner::Run(Host& host, std::istream& script)
{
    m_host = &host;
    for (std::string line; std::getline(script, line);)
    {
        ++m_lineNumber;
        try
        {
            RunLine(Trim(FromUtf8(line)));
        }
        catch (const std::exception& error)
        {
            ReportFailure(error.what());
        }
        catch (...)
        {
            ReportFailure("failed with " + ToUtf8(ResultText(HResultFromCaughtException())));
        }
    }
    return !m_failed;
}

void ScriptRunner::RunLine(std::wstring_view line)
{
    struct Verb
    {
        std::wstring_view name;
        Argument argument;
        Step step;
    };
    static constexpr Verb Verbs[] = {
        {L"tree", Argument::None, &ScriptRunner::Tree},
        {L"select", Argument::Required, &ScriptRunner::Select},
        {L"menu", Argument::None, &ScriptRunner::PrintMenu},
        {L"toolbar", Argument::None, &ScriptRunner::PrintToolbar},
        {L"views", Argument::None, &ScriptRunner::PrintViews},
        {L"do", Argument::Required, &ScriptRunner::Do},
        {L"refresh", Argument::None, &ScriptRunner::Refresh},
        {L"report", Argument::None, &ScriptRunner::PrintReport},
        {L"rename", Argument::Required, &ScriptRunner::Rename},
        {L"answer", Argument::Optional, &ScriptRunner::Answer},
        {L"xml", Argument::None, &ScriptRunner::PrintXml},
        {L"page", Argument::None, &ScriptRunner::PrintPage},
        {L"status", Argument::None, &ScriptRunner::PrintStatus},
        {L"set", Argument::Required, &ScriptRunner::Set},
        {L"press", Argument::Required, &ScriptRunner::Press},
    };

    if (line.empty() || line.starts_with(L'#'))
        return;

    const std::wstring_view name = line.substr(0, line.find_first_of(Blanks));
    const std::wstring argument(Trim(line.substr(name.size())));
    const Verb* verb = std::ranges::find(Verbs, name, &Verb::name);
    if (verb == std::end(Verbs))
        Fail(L"there is no command " + Quoted(name));
    if (verb->argument == Argument::None && !argument.empty())
        Fail(Quoted(name) + L" takes no argument");
    if (verb->argument == Argument::Required && argument.empty())
        Fail(Quoted(name) + L" needs an argument");

    // An answer may be meant for a box that the loading of the tree brings up.
    if (verb->step == &ScriptRunner::Answer)
        return Answer(argument);

    Settle();
    (this->*verb->step)(argument);
    Settle();
}

void ScriptRunner::ReportFailure(std::string_view problem)
{
    m_failed = true;
    PrintError("line " + std::to_string(m_lineNumber) + ": " + std::string(problem));
}

void ScriptRunner::Settle()
{
    m_host->Tree().Load();
    if (!PumpMessagesUntil([this] { return m_host->IsIdle(); }, Patience))
        Fail(L"the module is still busy after " + std::to_wstring(Patience.count()) + L" minutes");
}

NodePtr ScriptRunner::SelectedItem() const
{
    NodePtr item = m_host->Selected().Item();
    if (!item)
        Fail(L"no item is selected");
    return item;
}

std::shared_ptr<settings::SettingsModel> ScriptRunner::Settings() const
{
    const NodePtr item = SelectedItem();
    auto model = ShowSettings(*m_host);
    if (!model)
        Fail(item->Name() + L" has no Settings view");
    return model;
}

void ScriptRunner::Tree(const std::wstring&)
{
    Print(m_host->Tree().ToText());
}

void ScriptRunner::Select(const std::wstring& text)
{
    const TreeItem* place =
        m_host->Tree().FindIf([&](const TreeItem& item) { return item.name.find(text) != text.npos; });
    if (!place)
        Fail(L"no item's name contains " + Quoted(text));
    if (!m_host->Selected().Select(place->node))
        Fail(L"the selected item has unsaved changes; answer Yes or No first");
}

void ScriptRunner::PrintMenu(const std::wstring&)
{
    PrintEntries(SelectedItem(), MenuKind::Popup);
}

void ScriptRunner::PrintToolbar(const std::wstring&)
{
    PrintEntries(SelectedItem(), MenuKind::Toolbar);
}

void ScriptRunner::PrintViews(const std::wstring&)
{
    SelectedItem();
    for (const ItemView& view : m_host->Selected().Views())
        Print(view.caption + L'\n');
}

void ScriptRunner::Do(const std::wstring& label)
{
    const NodePtr item = SelectedItem();
    const std::optional<MenuEntry> entry = FindCommand(item.Get(), label);
    if (!entry)
        Fail(item->Name() + L" has no entry " + Quoted(label));
    if (!entry->IsEnabled())
        Fail(Quoted(label) + L" is disabled");
    if (const HRESULT result = m_host->Run(*entry); FAILED(result))
        Fail(Quoted(label) + L" failed with " + ResultText(result));
}

void ScriptRunner::Refresh(const std::wstring&)
{
    m_host->Refresh(*SelectedItem());
}

void ScriptRunner::PrintReport(const std::wstring&)
{
    const Report report = ReadReport(SelectedItem().Get());
    Print(report.ToText());
    if (FAILED(report.result) && report.result != E_NOTIMPL)
        Fail(L"the report failed with " + ResultText(report.result));
}

void ScriptRunner::Rename(const std::wstring& name)
{
    const NodePtr item = SelectedItem();
    if (!item->InitialRenameName())
        Fail(item->Name() + L" cannot be renamed");
    if (const HRESULT result = m_host->Rename(*item, name); FAILED(result))
        Fail(L"renaming failed with " + ResultText(result));
}

void ScriptRunner::Answer(const std::wstring& text)
{
    m_frontEnd.QueueAnswer(text);
}

void ScriptRunner::PrintXml(const std::wstring&)
{
    const auto settings = Settings();
    if (settings->DefinitionText().empty())
        Fail(settings->CurrentStatus().detail);
    Print(settings->DefinitionText() + L'\n');
}

void ScriptRunner::PrintPage(const std::wstring&)
{
    for (const std::wstring& line : Settings()->CurrentPage().ToLines())
        Print(line + L'\n');
}

void ScriptRunner::PrintStatus(const std::wstring&)
{
    Print(ToText(Settings()->CurrentStatus()) + L'\n');
}

void ScriptRunner::Set(const std::wstring& propertyAndValue)
{
    const std::wstring property = propertyAndValue.substr(0, propertyAndValue.find_first_of(Blanks));
    const std::wstring value(Trim(std::wstring_view(propertyAndValue).substr(property.size())));
    if (const std::wstring complaint = Settings()->Set(property, value); !complaint.empty())
        Fail(property + L": " + complaint);
}

void ScriptRunner::Press(const std::wstring& command)
{
    if (const std::wstring complaint = Settings()->Run(command); !complaint.empty())
        Fail(complaint);
}

} // namespace standin
