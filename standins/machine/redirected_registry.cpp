#include "standins/machine/redirected_registry.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/os_exception.h"

using namespace qz::pkw::osdep;

namespace
{

void Check(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        Throw(WinError(static_cast<std::uint32_t>(status)));
}

UniqueRegKey CreateKey(HKEY parent, const WideString& path)
{
    UniqueRegKey key;
    Check(::RegCreateKeyExW(parent, path.Data(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(), nullptr));
    return key;
}

} // namespace

RedirectedRegistry::RedirectedRegistry()
    : m_path(L"Software\\zxcat-machine-" + qz::pkw::Guid::Create().AsString()),
      m_root(CreateKey(HKEY_CURRENT_USER, m_path))
{
    Check(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_root.Get()));
}

RedirectedRegistry::~RedirectedRegistry()
{
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, m_path.Data());
}

void RedirectedRegistry::SetString(const WideString& key, const wchar_t* name, const WideString& value) const
{
    SetValue(key, name, REG_SZ, {reinterpret_cast<const char*>(value.Data()), (value.Length() + 1) * sizeof(wchar_t)});
}

void RedirectedRegistry::SetDword(const WideString& key, const wchar_t* name, std::uint32_t value) const
{
    SetValue(key, name, REG_DWORD, {reinterpret_cast<const char*>(&value), sizeof(value)});
}

void RedirectedRegistry::SetValue(const WideString& key, const wchar_t* name, DWORD type, std::string_view bytes) const
{
    Check(::RegSetValueExW(CreateKey(m_root.Get(), key).Get(), name, 0, type,
                           reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
}

void RedirectedRegistry::DeleteValue(const WideString& key, const wchar_t* name) const
{
    Check(::RegDeleteKeyValueW(m_root.Get(), key.Data(), name));
}
