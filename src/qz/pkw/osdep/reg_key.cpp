#include "qz/pkw/osdep/reg_key.h"

#include "qz/pkw/osdep/os_exception.h"

#include <vector>

namespace qz::pkw::osdep
{
namespace
{

constexpr REGSAM ReadAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
constexpr REGSAM WriteAccess = ReadAccess | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

void Check(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        Throw(WinError(static_cast<std::uint32_t>(status)));
}

HKEY PredefinedKey(RegRoot root)
{
    switch (root)
    {
    case RegRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine:
    case RegRoot::LocalMachineAlias:
        return HKEY_LOCAL_MACHINE;
    case RegRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegRoot::Users:
        return HKEY_USERS;
    }
    Throw(WinError(ERROR_INVALID_HANDLE));
}

struct DwordReading
{
    LSTATUS status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    DWORD size = sizeof(DWORD);
    DWORD value = 0;

    bool IsValid() const noexcept { return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(DWORD); }
};

DwordReading ReadDword(HKEY key, const wchar_t* name) noexcept
{
    DwordReading reading;
    reading.status =
        ::RegQueryValueExW(key, name, nullptr, &reading.type, reinterpret_cast<BYTE*>(&reading.value), &reading.size);
    return reading;
}

} // namespace

RegKey::RegKey(RegRoot root, const WideString& path, const RegKeyOptions& options)
{
    UniqueRegKey remoteRoot;
    if (options.machine && *options.machine)
        Check(::RegConnectRegistryW(options.machine, PredefinedKey(root), remoteRoot.Put()));

    HKEY parent = remoteRoot ? remoteRoot.Get() : PredefinedKey(root);
    const WideString fullPath = options.base + path;
    const REGSAM access = options.readOnly ? ReadAccess : WriteAccess;
    Check(options.create
              ? ::RegCreateKeyExW(parent, fullPath.Data(), 0, nullptr, 0, access, nullptr, m_key.Put(), nullptr)
              : ::RegOpenKeyExW(parent, fullPath.Data(), 0, access, m_key.Put()));
}

WideString RegKey::GetString(const wchar_t* name) const
{
    DWORD size = 0;
    Check(::RegQueryValueExW(Handle(), name, nullptr, nullptr, nullptr, &size));

    // The data need not end with a NUL, nor even with a whole character.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1);
    DWORD type = REG_NONE;
    Check(::RegQueryValueExW(Handle(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size));
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        Throw(exception::InvalidOperation());

    data[size / sizeof(wchar_t)] = L'\0';
    return data.data();
}

std::uint32_t RegKey::GetRequiredDword(const wchar_t* name) const
{
    const DwordReading reading = ReadDword(Handle(), name);
    if (reading.status != ERROR_MORE_DATA)
        Check(reading.status);
    if (!reading.IsValid())
        Throw(exception::InvalidOperation());
    return reading.value;
}

std::uint32_t RegKey::GetDword(const wchar_t* name, std::uint32_t fallback) const noexcept
{
    const DwordReading reading = ReadDword(Handle(), name);
    return reading.IsValid() ? reading.value : fallback;
}

std::optional<WideString> ReadMachineSetting(const WideString& path, const wchar_t* name)
{
    try
    {
        return RegKey(RegRoot::LocalMachine, path).GetString(name);
    }
    catch (const exception::Exception&)
    {
        return std::nullopt;
    }
}

} // namespace qz::pkw::osdep
