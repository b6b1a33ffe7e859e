#include "qz/pkw/osdep/unique_handle.h"
#include "standins/system/system_description.h"

namespace standin
{
namespace
{

LSTATUS SetValue(HKEY key, const std::wstring& name, DWORD number)
{
    return ::RegSetKeyValueW(key, nullptr, name.c_str(), REG_DWORD, &number, sizeof(number));
}

LSTATUS SetValue(HKEY key, const std::wstring& name, const std::wstring& text)
{
    return ::RegSetKeyValueW(key, nullptr, name.c_str(), REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

} // namespace

void InstallRegistryKeys(const std::vector<RegistryKeyDescription>& keys)
{
    for (const RegistryKeyDescription& description : keys)
    {
        const auto check = [&](LSTATUS status) {
            if (status != ERROR_SUCCESS)
                throw std::runtime_error("cannot write the registry key " +
                                         std::filesystem::path(description.path).string());
        };

        qz::pkw::osdep::UniqueRegKey key;
        check(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, description.path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                key.Put(), nullptr));
        for (const auto& value : description.values)
            check(std::visit([&](const auto& data) { return SetValue(key.Get(), value.first, data); }, value.second));
    }
}

} // namespace standin
