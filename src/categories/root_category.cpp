#include "categories/root_category.h"

#include "categories/category_selection.h"
#include "categories/host_help.h"
#include "categories/store_classes.h"
#include "categories/web_server_url.h"
#include "framework/commands/command_descriptor.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/process/launch_process.h"
#include "framework/process/restart_prompt.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/service_locator.h"
#include "sdk/command_ids.h"
#include "sdk/shared_resources.h"

namespace
{

constexpr CategoryIdentity RootIdentity{
    .nameId = IDS_CATEGORY_ROOT, .iconId = SharedIcon::System, .openIconId = SharedIcon::System};

constexpr char LocalHost[] = "localhost";
constexpr wchar_t LocalSystemAddress[] = L"127.0.0.1";

constexpr CzxpCommandDesc WebServerEntries[] = {
    {.command = {CommandGuid::WebConfiguration},
     .textId = IDS_WEB_CONFIGURATION,
     .imageId = 0,
     .statusTextId = IDS_WEB_CONFIGURATION_STATUS},
    {.style = MenuItemStyle::Separator},
};

constexpr CzxpCommandDesc SystemTaskEntries[] = {
    {.command = {CommandGuid::CreateReport},
     .textId = IDS_CREATE_REPORT,
     .imageId = SharedIcon::Report,
     .statusTextId = IDS_CREATE_REPORT_STATUS},
    {.style = MenuItemStyle::Separator},
    {.command = {CommandGuid::Import},
     .textId = IDS_IMPORT,
     .imageId = SharedIcon::Import,
     .statusTextId = IDS_IMPORT_STATUS},
    {.command = {CommandGuid::Export},
     .textId = IDS_EXPORT,
     .imageId = SharedIcon::Export,
     .statusTextId = IDS_EXPORT_STATUS},
};

bool HasSystemWebServer() noexcept
{
    bool requestSent = false;
    return SvcLocLookupPort(LocalHost, SvcLocWebServerHttpPath, &requestSent) != 0 && requestSent;
}

void RunSystemTask(SystemTask task) noexcept
{
    if (const auto host = CzxProvider::GetDefaultProviderHost())
        host->RunSystemConfigurationTask(task, LocalSystemAddress, 0);
}

} // namespace

CzxRootCategory::CzxRootCategory() : WithCommandTable(RootIdentity)
{
    m_overviewHelp.path = HostHelpTopic(L"::/category/ZvxHello.html");
}

InterfaceMap<CzxRootCategory> CzxRootCategory::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxRootCategory>;
    static constexpr Entry Map[] = {Entry::Simple<IzxRemoteDeviceHelper>(), Entry::Chain<CzxZvxCategory>()};
    return Map;
}

CommandTable<CzxRootCategory> CzxRootCategory::GetCommandTable() noexcept
{
    static constexpr ZvxCmdEntry<CzxRootCategory> Table[] = {
        {.command = CommandGuid::CreateReport, .execute = &CzxRootCategory::OnCreateReport},
        {.command = CommandGuid::Import, .execute = &CzxRootCategory::OnImport},
        {.command = CommandGuid::Export, .execute = &CzxRootCategory::OnExport},
        {.command = CommandGuid::WebConfiguration, .execute = &CzxRootCategory::OnBrowseSystemWebServer},
    };
    return Table;
}

HRESULT CzxRootCategory::EnumChildren(IEnumQZIM** children) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(children);
        const CategorySet& supported = GetCategorySelection().supported;
        std::vector<CQZIM> records;
        for (const StoreCategory& each : LocalCategories)
        {
            if (supported.contains(each.category))
                records.emplace_back(ItemType::Category, each.category);
        }
        result = CreateComObject<CzxpEnumQZIMOnArray>(std::move(records)).Detach();
    });
}

// The root has no objects in the store and no help view, so these two pass over its direct base.
// NOLINTBEGIN(bugprone-parent-virtual-call)

HRESULT CzxRootCategory::GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept
{
    return CzxZvxCategoryBase::GetDisplayChildrenAsObjects(objects, count);
}

HRESULT CzxRootCategory::CreateItemViews(UINT32 flags, ItemViews& views)
{
    return CzxZvxCategoryBase::CreateItemViews(flags, views);
}

// NOLINTEND(bugprone-parent-virtual-call)

HRESULT CzxRootCategory::OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    const MenuWriter menu{flags, sink, position, Provider()};
    if (HasSystemWebServer())
        menu.Add(WebServerEntries);
    menu.Add(SystemTaskEntries);
    return S_OK;
}

void CzxRootCategory::OnCreateReport()
{
    RunSystemTask(SystemTask::Report);
}

void CzxRootCategory::OnImport()
{
    RunSystemTask(SystemTask::Import);
}

void CzxRootCategory::OnExport()
{
    RunSystemTask(SystemTask::Export);
}

// Without a server or a browser, nothing happens.
void CzxRootCategory::OnBrowseSystemWebServer()
{
    HostCall([] {
        if (const auto url = BuildSystemWebServerUrl(LocalHost, {}))
            LaunchProcess(GetBrowserPath().Data(), WideString(*url).Data());
    });
}

HRESULT CzxRootCategory::PromptRestart(BOOL ask, const wchar_t* details, ISysFramework*) noexcept
{
    return HostCall([&] {
        return ::PromptRestart(CzxProvider::GetDefaultProviderHost().Get(), ask ? AskUser::Yes : AskUser::No, details);
    });
}

HRESULT CzxRootCategory::GetSupportedFunctions(BSTR* permissions) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(permissions);
        WideString lines;
        for (const wchar_t* permission : {Permission::GetSystemConfiguration, Permission::SetSystemConfiguration})
            lines.Append(permission).Append(L"\n");
        result = BstrHolder(lines).Detach();
    });
}
