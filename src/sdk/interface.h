#pragma once

#include <windows.h>

#include <ole2.h>

#include <cstddef>
#include <string_view>

// "{DD461795-C658-41C9-88E4-985E03DE3CBD}"_guid. A malformed text does not compile.
consteval GUID operator""_guid(const char* characters, std::size_t length)
{
    constexpr std::string_view Pattern = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    constexpr std::string_view Digits = "0123456789ABCDEF";
    if (length != Pattern.size())
        throw "a GUID has 38 characters";

    std::size_t position = 0;
    const auto read = [&](int digits) {
        unsigned long value = 0;
        for (; digits > 0; ++position)
        {
            const bool wantsDigit = Pattern[position] == 'X';
            const std::size_t digit = Digits.find(characters[position]);
            if (wantsDigit ? digit == Digits.npos : characters[position] != Pattern[position])
                throw "malformed GUID";
            if (wantsDigit)
            {
                value = value * 16 + digit;
                --digits;
            }
        }
        return value;
    };

    GUID guid{read(8), static_cast<WORD>(read(4)), static_cast<WORD>(read(4)), {}};
    for (BYTE& byte : guid.Data4)
        byte = static_cast<BYTE>(read(2));
    return guid;
}

// Opens the definition of an interface and gives it its __uuidof.
//
// Unless an interface says otherwise: an out interface carries a reference for the caller; an out BSTR or array (task
// memory) is the caller's to free; an in argument is only borrowed for the call. A slot or argument whose meaning is
// private to the other side is named "Reserved". The order of the methods is the binary contract.
#define ZX_INTERFACE(Name, Base, Iid)                                                                                  \
    struct Name;                                                                                                       \
    inline constexpr GUID IID_##Name = Iid##_guid;                                                                     \
    __CRT_UUID_DECL(Name, IID_##Name.Data1, IID_##Name.Data2, IID_##Name.Data3, IID_##Name.Data4[0],                   \
                    IID_##Name.Data4[1], IID_##Name.Data4[2], IID_##Name.Data4[3], IID_##Name.Data4[4],                \
                    IID_##Name.Data4[5], IID_##Name.Data4[6], IID_##Name.Data4[7])                                     \
    struct Name : Base
