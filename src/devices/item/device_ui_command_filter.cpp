#include "devices/item/device_ui.h"
#include "sdk/command_ids.h"

#include <algorithm>

namespace
{

struct CommandFilter
{
    GUID command;
    std::optional<BuiltInCommand> onlyWith{};
    FilterAction action = FilterAction::Remove;
    GUID replacement{};
};

// The commands that other plug-ins add to a device.
constexpr CommandFilter CommandFilters[] = {
    // Those that the device has a command of its own for.
    {"{B6E9C35F-07F9-4C26-A28D-BBF9E4955D24}"_guid, BuiltInCommand::Reset},
    {"{FBC0B639-8573-4DB3-A560-3007906718F3}"_guid, BuiltInCommand::Reset},
    {"{0D6B3A3C-BD13-4742-9F4E-76B79057A798}"_guid, BuiltInCommand::Reset},
    {"{5AE74823-AF62-408D-88FF-F80EBC204E69}"_guid, BuiltInCommand::Reset},
    {"{EB828AA6-01BB-4E9B-8EF2-4A6EC0269596}"_guid, BuiltInCommand::SelfTest},
    {"{6A55D325-16DB-47F4-9F65-213CD10391F4}"_guid, BuiltInCommand::SelfTest},
    {"{1192FD5A-5701-4493-96ED-76BD0449AA7C}"_guid, BuiltInCommand::SelfTest},
    {"{2D9E6D57-2FA1-4DA5-8B24-84EF38DD4B68}"_guid, BuiltInCommand::SelfTest},
    {"{6D9874D8-483D-4C8F-A3DB-F3B6E50B195F}"_guid, BuiltInCommand::SelfTest},
    {"{F4487A2A-DAAD-4F04-92D4-2DCE84ED2025}"_guid, BuiltInCommand::Rename},
    {"{5AAF59FF-EF17-4B2F-BA83-D3B7EE1AB518}"_guid, BuiltInCommand::Rename},
    {"{175B3661-F9D3-11D3-8CA0-00A02416C493}"_guid, BuiltInCommand::Rename},
    {"{01AB5A1A-99AC-43A8-A459-FC9BA315ECE1}"_guid, BuiltInCommand::Delete},
    {"{FCDBFDEE-AA91-4E3A-B89B-D6231E073C9A}"_guid, BuiltInCommand::Delete},
    {"{D489029A-7F49-43F1-AE77-A8E5CFD44FFB}"_guid, BuiltInCommand::Delete},
    {"{517683F4-62E3-4207-85AC-FAFA10FBC8BE}"_guid, BuiltInCommand::Delete},
    {"{62EDD482-EF18-4FAC-B32B-01C7B97C72AF}"_guid, BuiltInCommand::Delete},
    {"{ECB82C47-20DE-4507-895F-773D2D563FA2}"_guid, BuiltInCommand::Delete},
    {"{625DE3A7-B03C-4ECD-BE8C-FC0BA82005F0}"_guid, BuiltInCommand::Delete},
    {"{BF7CA335-AD9F-11D3-8C20-0050049FD5A6}"_guid, BuiltInCommand::Delete},
    {"{B0A672BD-9D26-41D3-A245-4B8BB05DAB33}"_guid, BuiltInCommand::Delete},
    {"{23EC9AC2-39C6-4EA2-B55C-5F0FDF71472C}"_guid, BuiltInCommand::Delete},
    {"{3458CE5B-D33B-4B02-B28C-E8B9E8328A91}"_guid, BuiltInCommand::Delete},
    {"{EFF4D83E-16BF-4B72-AB11-CEECB5118F82}"_guid, BuiltInCommand::Delete},
    {"{175B3660-F9D3-11D3-8CA0-00A02416C493}"_guid, BuiltInCommand::Delete},
    {"{14BDCC1A-C385-4E2A-AC78-05CCEF175543}"_guid, BuiltInCommand::Delete},

    // Those that are always removed.
    {"{5BCEBA0A-38CC-4C5E-9091-7B3E3212B71E}"_guid},
    {"{21393D78-AC79-4AF4-B858-8F701222581B}"_guid},
    {"{B277FECB-9133-4697-92BF-17C3D1158352}"_guid},
    {"{E9905947-8459-4862-9CE8-B879E1DBD513}"_guid},
    {"{8B398299-1AA9-417B-9E61-A007F2D2EA12}"_guid},
    {"{3F2D6720-2973-4FD4-A524-EE67B1037128}"_guid},

    // Those that give way to the item's Refresh, Save and Revert.
    {"{88B52374-BAE1-4281-84D8-AF12BB4F670E}"_guid, {}, FilterAction::Replace, CommandGuid::Refresh},
    {"{5B3FB21E-C972-4A17-A570-8C2DC1756371}"_guid, {}, FilterAction::Replace, CommandGuid::Refresh},
    {"{8FCBE0A7-B562-4A24-A11D-E1AB46D7FF58}"_guid, {}, FilterAction::Replace, CommandGuid::Refresh},
    {"{BE13530B-1080-4B5C-AE76-D0954DABDB68}"_guid, {}, FilterAction::ReplaceAndRedirect, CommandGuid::Save},
    {"{42FA7B6C-AA7A-472D-968E-4D5424D77A38}"_guid, {}, FilterAction::ReplaceAndRedirect, CommandGuid::Revert},
};

} // namespace

HRESULT CzxDeviceUI::FilterCommand(const MenuItemRecord* record, FilterAction* action, GUID* replacement) noexcept
{
    return HostCall([&] {
        Require(action);
        Require(replacement);
        const auto filter = std::ranges::find(CommandFilters, Require(record).command.guid, &CommandFilter::command);
        if (filter == std::end(CommandFilters) ||
            (filter->onlyWith && !HasUixmlCommand(*filter->onlyWith, Announce::Yes)))
            return S_FALSE;

        *action = filter->action;
        *replacement = filter->replacement;
        return S_OK;
    });
}
