#include "devices/item/command_actions.h"

#include "devices/system_services.h"
#include "framework/process/launch_process.h"
#include "framework/provider/host_services.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/sync_object.h"
#include "resources/resource_ids.h"
#include "sdk/shared_resources.h"
#include "uixml/model/command_line.h"

#include <shellapi.h>

#include <map>

using namespace qz::wdr::uixml;
using namespace qz::pkw::osdep;

namespace
{

// The shell is asked once for each application, also when it has no icon. Menus may show an icon at any time, so none
// is ever destroyed.
HICON GetApplicationIcon(const LaunchAction& launch)
{
    static Hallmere::CqzCS cacheLock;
    static std::map<NarrowString, HICON> cache;

    const Hallmere::CqzLock lock(cacheLock);
    const auto [entry, isNew] = cache.try_emplace(launch.appId);
    SHFILEINFOW file{};
    if (isNew && ::SHGetFileInfoW(launch.GetApplicationPath().Data(), FILE_ATTRIBUTE_NORMAL, &file, sizeof file,
                                  SHGFI_ICON | SHGFI_SMALLICON))
        entry->second = file.hIcon;
    return entry->second;
}

// An address is made of a document's text and a device's values, and neither may give the browser an order.
WideString MakeBrowserArgument(const WideString& address)
{
    const std::size_t start = address.View().find_first_not_of(L" \t");
    if (start == std::wstring_view::npos || address.FindFirstOf(L"-/", start) == start)
        ThrowHResult(E_INVALIDARG);

    CommandLine line;
    line.AppendTemplate(L"\"");
    for (const wchar_t& character : address)
        line.AppendValue(character == L'"' ? L"%22" : std::wstring_view(&character, 1));
    line.AppendTemplate(L"\"");
    return line.Text();
}

void Browse(const BrowseAction& browse, ISysItemProperties* item)
{
    const WideString browser = GetBrowserPath();
    LaunchProcess(browser.Data(), MakeBrowserArgument(browse.GetTarget(item)).Data());
}

void Launch(const LaunchAction& launch, ISysItemProperties* item)
{
    UniqueHandle process = LaunchProcess(launch.GetApplicationPath().Data(), launch.GetArguments(item).Data());
    if (!process)
        ThrowHResult(E_FAIL);
    if (const auto services = SystemServices::GetDefault())
        services->AddLaunchedProcess(std::move(process));
}

} // namespace

std::optional<CommandIcon> GetUixmlCommandIcon(const CzxUixmlCommandInfo& command)
{
    if (!command.visible)
        return std::nullopt;

    const CommandDefinition& definition = *command.GetDefinition();
    const auto* launch = dynamic_cast<const LaunchAction*>(definition.action.Get());
    if (!definition.action || (launch && launch->GetApplicationPath().IsEmpty()))
        return std::nullopt;

    if (IsDevicePinoutsCommandId(definition.id))
        return CommandIcon{.id = SharedIcon::Pinouts};
    if (IsDocumentationCommandId(definition.id))
        return CommandIcon{};
    if (const HICON icon = launch ? GetApplicationIcon(*launch) : nullptr)
        return CommandIcon{.handle = icon};
    return CommandIcon{.id = launch || IsTestPanelCommandId(definition.id) ? SharedIcon::Launch : SharedIcon::Browse};
}

void RunCommandAction(const CommandDefinition& command, ISysItemProperties* item)
{
    const auto run = [](int failureTextId, const auto& action) {
        if (FAILED(HostCall(action)))
            ShowHostMessage(LoadText(failureTextId), MB_ICONERROR);
    };

    const auto action = command.GetAction();
    if (const auto* browse = dynamic_cast<const BrowseAction*>(action.Get()))
        run(IDS_BROWSE_FAILED, [&] { Browse(*browse, item); });
    else if (const auto* launch = dynamic_cast<const LaunchAction*>(action.Get()))
        run(IDS_LAUNCH_FAILED, [&] { Launch(*launch, item); });
}
