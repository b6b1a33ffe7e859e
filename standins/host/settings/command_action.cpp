#include "standins/host/settings/command_action.h"

#include "framework/process/launch_process.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/reg_key.h"
#include "standins/host/settings/property.h"

#include <shellapi.h>

#include <span>

using namespace qz::pkw::osdep;

namespace standin::settings
{
namespace
{

constexpr wchar_t ApplicationsKey[] = L"UIXML\\LaunchableApps\\";

using Fillings = std::map<std::wstring, std::optional<std::wstring>>; // by "{name}"

std::optional<std::wstring> ReadApplicationValue(const XmlElement& launch, const std::wstring& name)
{
    const std::wstring key = ApplicationsKey + launch[L"appid"];
    const std::optional<WideString> value = ReadMachineSetting(key.c_str(), name.c_str());
    return value ? std::optional<std::wstring>(value->View()) : std::nullopt;
}

Fillings ReadFillings(const XmlElement& action, ISysItem& device)
{
    Fillings fillings;
    for (const XmlElement& element : action.children)
    {
        std::optional<std::wstring>& filling = fillings[L'{' + element[L"name"] + L'}'];
        const Property parameter(element, device);
        if (element.name == L"regparam")
            filling = ReadApplicationValue(action, element[L"name"]);
        else if (const std::optional<Value> value = parameter.Read())
            filling = parameter.Format().Show(*value);
    }
    return fillings;
}

// In one pass, so that a value is never taken for a name. Nothing when one that is needed is missing.
std::optional<std::wstring> Fill(std::wstring_view pattern, const Fillings& fillings)
{
    std::wstring text;
    while (!pattern.empty())
    {
        const auto found = fillings.find(std::wstring(pattern.substr(0, pattern.find(L'}') + 1)));
        if (found != fillings.end() && !found->second)
            return std::nullopt;

        const bool isName = found != fillings.end();
        text += isName ? *found->second : pattern.substr(0, 1);
        pattern.remove_prefix(isName ? found->first.size() : 1);
    }
    return text;
}

// Before they are filled, so that no value can add an argument.
Texts SplitArguments(const std::wstring& line)
{
    // The first word of a command line follows rules of its own.
    int count = 0;
    const UniqueResource<HLOCAL, ::LocalFree> block(::CommandLineToArgvW((L"program " + line).c_str(), &count));
    const std::span words(&Require(static_cast<wchar_t**>(block.Get())), count);
    return {words.begin() + 1, words.end()};
}

// Backslashes are doubled where a quotation mark follows them.
std::wstring QuotedAsNeeded(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == argument.npos)
        return argument;

    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument)
    {
        if (character == L'"')
            quoted.append(backslashes + 1, L'\\');
        quoted += character;
        backslashes = character == L'\\' ? backslashes + 1 : 0;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

bool CouldBeASwitch(std::wstring_view address) noexcept
{
    return address.find_first_not_of(L" \t") == address.find_first_of(L"-/");
}

} // namespace

std::optional<CommandAction> ReadCommandAction(const XmlElement& command, ISysItem& device)
{
    const XmlElement* browse = command.Child(L"browse");
    const XmlElement* element = browse ? browse : command.Child(L"launch");
    if (!element)
        return std::nullopt;

    const Fillings fillings = ReadFillings(*element, device);
    CommandAction action;
    for (const std::wstring& pattern : browse ? Texts{(*browse)[L"url"]} : SplitArguments((*element)[L"args"]))
    {
        const std::optional<std::wstring> argument = Fill(pattern, fillings);
        if (!argument || (browse && CouldBeASwitch(*argument)))
            return CommandAction{};
        action.arguments += (action.arguments.empty() ? L"" : L" ") + QuotedAsNeeded(*argument);
    }
    if (browse)
        HostCall([&] { action.program = GetBrowserPath().View(); });
    else
        action.program = ReadApplicationValue(*element, L"Path").value_or(L"");
    return action;
}

std::wstring RunCommandAction(const CommandAction& action)
{
    if (action.program.empty())
        return L"The command lacks its program, or a value that it can use.";
    return LaunchProcess(action.program.c_str(), action.arguments.c_str()) ? L""
                                                                           : action.program + L" could not be started.";
}

} // namespace standin::settings
