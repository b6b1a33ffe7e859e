#pragma once

#include "qz/pkw/osdep/integer_text.h"

#include <windows.h>

namespace qz::pkw::osdep
{

struct ThreadId
{
    DWORD value = 0;

    static ThreadId Current() noexcept { return {::GetCurrentThreadId()}; }
    WideString ToString() const { return IntegerToString(value, Hexadecimal); }
    bool operator==(const ThreadId&) const = default;
};

} // namespace qz::pkw::osdep
