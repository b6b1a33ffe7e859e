#pragma once

#include "standins/system/device_description.h"
#include "standins/system/store_description.h"

#include <filesystem>
#include <stdexcept>

// What a system folder says. docs/system-folder.md describes the keys.
namespace standin
{

struct UserDescription
{
    std::wstring name;
    std::wstring password;
    std::vector<std::wstring> permissions;
};

// The local system or a remote one.
struct TargetDescription
{
    std::wstring name;               // empty for the local system
    std::filesystem::path documents; // what our server serves for a remote system; may be empty
    bool reachable = true;
    std::vector<std::wstring> experts; // besides those that the devices name
    std::vector<DeviceDescription> devices;
    std::optional<std::vector<std::wstring>> permissions; // of someone not logged in; none are enforced without it
    std::vector<UserDescription> users;
    StoreDescription store;
};

struct RegistryKeyDescription
{
    std::wstring path; // below HKEY_LOCAL_MACHINE
    std::map<std::wstring, std::variant<DWORD, std::wstring>> values;
};

// For each CategorySourceClass, what the host's category sources answer: store classes, or remote categories.
struct CategorySources
{
    std::vector<GUID> supported;
    std::vector<GUID> createNew;
    std::vector<GUID> withdrawn;
};

// A call that is slow, or fails, from the start. See CallScript.
struct ScriptedCall
{
    std::string name;
    std::wstring argument;
    std::chrono::milliseconds delay{};
    HRESULT result = S_OK;
    std::wstring detail;
};

struct SystemDescription
{
    std::filesystem::path folder;
    TargetDescription local;
    std::vector<TargetDescription> remote;
    std::vector<RegistryKeyDescription> registry;
    CategorySources categories;
    std::vector<ScriptedCall> calls;
};

// Its text, in UTF-8, names the file and the key: "sample/system.json: devices[2].id: expected a text".
class SystemFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Each throws SystemFileError.
SystemDescription ReadSystemFolder(const std::filesystem::path& folder);
SystemDescription ParseSystem(std::string_view json, const std::filesystem::path& folder = {});
DeviceDescription ParseDevice(std::string_view json);

// Creates the keys and their values. Redirect HKEY_LOCAL_MACHINE first. Throws std::runtime_error.
void InstallRegistryKeys(const std::vector<RegistryKeyDescription>& keys);

} // namespace standin
