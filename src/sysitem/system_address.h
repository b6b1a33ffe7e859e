#pragma once

#include "qz/pkw/string.h"

#include <cstdint>

enum class AddressKind : std::int32_t
{
    Local,
    Remote,
    SystemFile,
    Invalid,
};

enum class AddressScheme : std::int32_t
{
    None,
    SystemFile,
    Http,
    Https,
};

// Names a target system: "system://host", "//host", "host", "http://host:port", "https://host:port" or
// "qzsysfile:path". The default is the local system.
struct SystemAddress
{
    static constexpr wchar_t LocalHost[] = L"localhost";

    WideString host = LocalHost; // the path of a system file; the whole text of an invalid address
    AddressKind kind = AddressKind::Local;
    AddressScheme scheme = AddressScheme::None;
    std::uint16_t port = 0; // 0 when none was given
    bool prefixGiven = false;

    // An unusable text gives an invalid address, which can still be shown and compared. Telling whether a host is this
    // machine may ask the name service.
    static SystemAddress Parse(const WideString& text);

    WideString ToString() const { return ToString(scheme, port); }
    WideString ToString(AddressScheme writtenScheme, std::uint16_t writtenPort) const;

    WideString HostOrEmpty(bool localAsEmpty) const;
};
