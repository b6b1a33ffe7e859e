#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/string.h"

#include <cstdint>
#include <string_view>

// Gives the whole process an empty HKEY_LOCAL_MACHINE of its own while it lives. COM classes and the system's known
// folders that were not looked up before may be out of reach meanwhile.
//
// Keys are full paths below the root ("Software\\Qzarnel\\Ostrel"), and are created as needed.
class RedirectedRegistry : qz::pkw::Noncopyable
{
public:
    RedirectedRegistry();
    ~RedirectedRegistry();

    void SetString(const WideString& key, const wchar_t* name, const WideString& value) const;
    void SetDword(const WideString& key, const wchar_t* name, std::uint32_t value) const;
    void SetValue(const WideString& key, const wchar_t* name, DWORD type, std::string_view bytes) const;
    void DeleteValue(const WideString& key, const wchar_t* name) const;

private:
    WideString m_path; // below HKEY_CURRENT_USER
    qz::pkw::osdep::UniqueRegKey m_root;
};
