#pragma once

#include <guiddef.h>

#include <compare>
#include <cstring>
#include <tuple>

// By the fields of the structure, which is also the order of the text form.
inline std::strong_ordering CompareGuids(const GUID& a, const GUID& b) noexcept
{
    const std::strong_ordering order = std::tie(a.Data1, a.Data2, a.Data3) <=> std::tie(b.Data1, b.Data2, b.Data3);
    return std::is_neq(order) ? order : std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) <=> 0;
}

struct GuidLess
{
    bool operator()(const GUID& a, const GUID& b) const noexcept { return std::is_lt(CompareGuids(a, b)); }
};

// By the sixteen bytes in memory.
struct GuidLessByBytes
{
    bool operator()(const GUID& a, const GUID& b) const noexcept { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};
