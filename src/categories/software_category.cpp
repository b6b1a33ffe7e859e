#include "categories/software_category.h"

#include "categories/software_report.h"
#include "framework/commands/command_descriptor.h"
#include "framework/process/launch_process.h"
#include "framework/process/message_pump.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/reg_key.h"
#include "sdk/command_ids.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr CategoryIdentity SoftwareIdentity{
    .nameId = IDS_CATEGORY_SOFTWARE,
    .iconId = SharedIcon::Software,
    .openIconId = SharedIcon::SoftwareOpen,
    .category = CategoryId::Software,
    .createNewKey = CategoryId::Software,
    .createNewClass = "{D40EF5EB-564D-4ED8-ACDB-DCF2DDF5360C}"_guid,
    .helloPageId = IDR_HELLO_SOFTWARE,
    .helpPageId = IDS_PAGE_SOFTWARE,
    .asynchronousChildren = true,
};

constexpr CzxpCommandDesc ChangeRemoveEntry{
    .command = {CommandGuid::ChangeRemoveSoftware},
    .textId = IDS_CHANGE_REMOVE_SOFTWARE,
    .imageId = SharedIcon::ChangeRemoveSoftware,
    .statusTextId = IDS_CHANGE_REMOVE_SOFTWARE_STATUS,
};

constexpr CzxpCommandDesc UpdatesEntry{
    .command = {CommandGuid::GetSoftwareUpdates},
    .textId = IDS_GET_SOFTWARE_UPDATES,
    .imageId = SharedIcon::SoftwarePackage,
    .statusTextId = IDS_GET_SOFTWARE_UPDATES_STATUS,
};

// Empty when none is registered or it cannot be started.
osdep::UniqueHandle StartUninstaller() noexcept
{
    osdep::UniqueHandle process;
    HostCall([&] {
        const osdep::RegKey key(osdep::RegRoot::LocalMachineAlias, L"Common\\Installer\\JLW\\Palvenor");
        process = LaunchProcess(osdep::JoinPath(key.GetString(L"Path"), key.GetString(L"EXEName")).Data());
    });
    return process;
}

} // namespace

CzxSoftwareCategory::CzxSoftwareCategory() : WithCommandTable(SoftwareIdentity) {}

CommandTable<CzxSoftwareCategory> CzxSoftwareCategory::GetCommandTable() noexcept
{
    static constexpr ZvxCmdEntry<CzxSoftwareCategory> Table[] = {
        {.command = CommandGuid::ChangeRemoveSoftware, .execute = &CzxSoftwareCategory::OnChangeRemoveSoftware},
        {.command = CommandGuid::GetSoftwareUpdates, .execute = &CzxSoftwareCategory::OnGetSoftwareUpdates},
    };
    return Table;
}

HRESULT CzxSoftwareCategory::OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    CzxZvxCategory::OnFillPopupMenu(flags, sink, position);
    const MenuWriter menu{flags, sink, position, Provider()};
    menu.Add(ChangeRemoveEntry);
    menu.Add(UpdatesEntry);
    return S_OK;
}

HRESULT CzxSoftwareCategory::OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position)
{
    CzxZvxCategory::OnFillToolbar(flags, sink, position);
    MenuWriter{flags, sink, position, Provider()}.Add(ChangeRemoveEntry);
    return S_OK;
}

HRESULT CzxSoftwareCategory::WriteReport(void*, void*, void*, IzxReportWriter* writer) noexcept
{
    return HostCall([&] {
        IzxReportWriter& report = Require(writer);
        const auto context = CzxProvider::GetDefaultHostContext();
        CqzComPtr<IzxsConfiguration> configuration;
        const HRESULT result = context ? context->GetConfiguration(configuration.Put()) : E_FAIL;
        if (!configuration)
            return result;

        if (const auto experts = Query<IzxsResourceExpertRunner>(configuration); experts && !HaveExpertsRun())
            experts->RunResourceExpertsForObjects(1, &StoreClass::Software, 0, 0);
        WriteSoftwareTable(*configuration, report);
        return S_OK;
    });
}

// The user must not work on a configuration whose software is being removed, so the host is modal meanwhile.
void CzxSoftwareCategory::OnChangeRemoveSoftware()
{
    const auto host = CzxProvider::GetDefaultProviderHost();
    const osdep::UniqueHandle process = StartUninstaller();
    if (!process || !host)
        return;

    const HANDLE handles[] = {process.Get()};
    host->SetModalState(TRUE);
    WaitWithMessagePump(handles, INFINITE);
    host->SetModalState(FALSE);
}

void CzxSoftwareCategory::OnGetSoftwareUpdates()
{
    const CQZIM service(ItemType::UpdateService, ItemId::UpdateService);
    CqzComPtr<IUnknown> found;
    if (const auto context = CzxProvider::GetDefaultHostContext())
        context->FindItemUI(&service, found.Put());
    if (const auto item = Query<IzxItemUI>(found))
        item->ExecuteCommand(CommandGuid::GetSoftwareUpdates, 0);
}
