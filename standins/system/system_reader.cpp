#include "sdk/remote_system.h"
#include "standins/system/names.h"
#include "standins/system/readers.h"
#include "sysitem/system_address.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace standin
{
namespace
{

constexpr char FileName[] = "system.json";

std::string Shown(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

UserDescription ReadUser(const JsonNode& node)
{
    node.AllowOnly({"name", "password", "permissions"});
    UserDescription user{node.Get("name").Name()};
    node.Read("password", user.password, &JsonNode::Text);
    node.ReadList("permissions", user.permissions, &JsonNode::Name);
    return user;
}

// The keys that the local system and the remote ones share.
TargetDescription ReadTarget(const JsonNode& node)
{
    TargetDescription target;
    node.Read("devices", target.devices, ReadDevices);
    node.ReadList("experts", target.experts, &JsonNode::Name);
    node.ReadList("permissions", target.permissions, &JsonNode::Name);
    node.ReadList("users", target.users, ReadUser);
    node.Read("store", target.store, ReadStore);
    if (!target.users.empty() && !target.permissions)
        target.permissions = {Permission::GetSystemConfiguration};
    return target;
}

bool HasRemote(const SystemDescription& system, std::wstring_view name)
{
    return std::ranges::any_of(system.remote, [&](const auto& remote) { return IsSameName(remote.name, name); });
}

TargetDescription ReadRemote(const JsonNode& node, const SystemDescription& system)
{
    node.AllowOnly({"name", "documents", "reachable", "devices", "experts", "permissions", "users", "store"});
    TargetDescription target = ReadTarget(node);
    node.Read("reachable", target.reachable, &JsonNode::Bool);

    const JsonNode name = node.Get("name");
    target.name = name.Name();
    if (SystemAddress::Parse(target.name.c_str()).kind != AddressKind::Remote)
        name.Reject(R"(expected the address of another system, such as "http://127.0.0.2")");
    if (HasRemote(system, target.name))
        name.Reject("another remote system has this name");

    if (const std::optional<JsonNode> documents = node.Find("documents"))
    {
        target.documents = (system.folder / documents->Name()).make_preferred();
        if (std::error_code ignored; !std::filesystem::is_directory(target.documents, ignored))
            documents->Reject("there is no folder " + Shown(target.documents));
    }
    return target;
}

void CheckGuards(const JsonNode& root, const SystemDescription& system)
{
    const std::optional<JsonNode> devices = root.Find("devices");
    for (const JsonNode& device : devices ? devices->Elements() : std::vector<JsonNode>())
    {
        const std::optional<JsonNode> guard = device.Find("guardedBy");
        if (guard && !HasRemote(system, guard->Text()))
            guard->Reject("expected the name of a remote system");
    }
}

std::vector<RegistryKeyDescription> ReadRegistry(const JsonNode& node)
{
    std::vector<RegistryKeyDescription> keys;
    for (const auto& [path, values] : node.Members())
    {
        RegistryKeyDescription& key = keys.emplace_back(path.Name());
        for (const auto& [name, value] : values.Members())
        {
            if (value.IsText())
                key.values[name.Text()] = value.Text();
            else
                key.values[name.Text()] = DWORD{value.U32()};
        }
    }
    return keys;
}

GUID ReadCategorySource(const JsonNode& node)
{
    const std::wstring name = node.Name();
    if (name.starts_with(L'{'))
        return node.Guid();
    for (const StoreCategory& category : StoreCategories)
    {
        if (name == L"remote " + std::wstring(category.name))
            return category.remote;
    }
    return node.OneOf(StoreCategories).storeClass;
}

CategorySources ReadCategories(const JsonNode& node)
{
    node.AllowOnly({"supported", "createNew", "withdrawn"});
    CategorySources sources;
    node.ReadList("supported", sources.supported, ReadCategorySource);
    node.ReadList("createNew", sources.createNew, ReadCategorySource);
    node.ReadList("withdrawn", sources.withdrawn, ReadCategorySource);
    return sources;
}

// The categories that have something to show.
CategorySources DefaultCategories(const SystemDescription& system)
{
    CategorySources sources;
    for (const StoreCategory& category : StoreCategories)
    {
        const auto needsIt = [&](const TargetDescription& target) {
            return category.storeClass == StoreClass::Device ||
                   std::ranges::count(target.store.objects, category.storeClass, &StoreObjectDescription::classId) != 0;
        };
        if (needsIt(system.local))
            sources.supported.push_back(category.storeClass);
        if (std::ranges::any_of(system.remote, needsIt))
            sources.supported.push_back(category.remote);
    }
    return sources;
}

ScriptedCall ReadCall(const JsonNode& node)
{
    node.AllowOnly({"name", "argument", "milliseconds", "result", "detail"});
    const std::wstring name = node.Get("name").Name();
    ScriptedCall call{{name.begin(), name.end()}};
    node.Read("argument", call.argument, &JsonNode::Text);
    node.Read("milliseconds", call.delay, [](const JsonNode& time) { return std::chrono::milliseconds(time.U32()); });
    node.Read("result", call.result, &JsonNode::Hex);
    node.Read("detail", call.detail, &JsonNode::Text);
    return call;
}

} // namespace

SystemDescription ParseSystem(std::string_view json, const std::filesystem::path& folder)
{
    const JsonNode root = JsonNode::Parse(json, Shown(folder / FileName));
    root.AllowOnly(
        {"devices", "experts", "permissions", "users", "store", "remote", "categories", "registry", "calls"});

    SystemDescription system{folder, ReadTarget(root)};
    if (const std::optional<JsonNode> remotes = root.Find("remote"))
    {
        for (const JsonNode& remote : remotes->Elements())
            system.remote.push_back(ReadRemote(remote, system));
    }
    CheckGuards(root, system);

    system.categories = DefaultCategories(system);
    root.Read("categories", system.categories, ReadCategories);
    root.Read("registry", system.registry, ReadRegistry);
    root.ReadList("calls", system.calls, ReadCall);
    return system;
}

SystemDescription ReadSystemFolder(const std::filesystem::path& folder)
{
    if (std::error_code ignored; !std::filesystem::is_directory(folder, ignored))
        throw SystemFileError(Shown(folder) + ": there is no such system folder");

    const std::ifstream file(folder / FileName, std::ios::binary);
    if (!file)
        throw SystemFileError(Shown(folder / FileName) + ": the file is missing or cannot be read");

    std::ostringstream text;
    text << file.rdbuf();
    return ParseSystem(text.view(), folder);
}

} // namespace standin
