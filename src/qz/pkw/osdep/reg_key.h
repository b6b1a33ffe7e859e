#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

#include <cstdint>
#include <optional>

namespace qz::pkw::osdep
{

enum class RegRoot
{
    CurrentUser = 0,
    LocalMachine = 1,
    ClassesRoot = 2,
    Users = 3,
    LocalMachineAlias = 4 // the same key as LocalMachine
};

struct RegKeyOptions
{
    const wchar_t* base = L"Software\\Qzarnel\\"; // put in front of the path as it is
    bool readOnly = true;
    bool create = false;
    const wchar_t* machine = nullptr; // for another machine's registry
};

// An open registry key. A failed call throws WinError, a value of another type InvalidOperation.
// An empty value name means the key's default value.
class RegKey
{
public:
    RegKey(RegRoot root, const WideString& path, const RegKeyOptions& options = {});

    // Up to the first NUL. Environment variables are not expanded.
    WideString GetString(const wchar_t* name) const;

    std::uint32_t GetRequiredDword(const wchar_t* name) const;
    std::uint32_t GetDword(const wchar_t* name, std::uint32_t fallback) const noexcept;

    HKEY Handle() const noexcept { return m_key.Get(); }

private:
    UniqueRegKey m_key;
};

// An optional text below Qzarnel's branch of HKEY_LOCAL_MACHINE. Nothing when it cannot be read.
std::optional<WideString> ReadMachineSetting(const WideString& path, const wchar_t* name);

} // namespace qz::pkw::osdep
