#pragma once

#include "standins/system/device_description.h"

#include <algorithm>
#include <string_view>

// The names of systems, experts and devices ignore the case of ASCII letters.
namespace standin
{

constexpr wchar_t FoldLetter(wchar_t letter) noexcept
{
    return letter >= L'A' && letter <= L'Z' ? static_cast<wchar_t>(letter - L'A' + L'a') : letter;
}

inline std::wstring FoldName(std::wstring name)
{
    std::ranges::transform(name, name.begin(), FoldLetter);
    return name;
}

inline bool IsSameName(std::wstring_view a, std::wstring_view b) noexcept
{
    return std::ranges::equal(a, b, {}, FoldLetter, FoldLetter);
}

// An item key cannot carry a per cent sign.
inline bool IsUsableId(std::wstring_view id) noexcept
{
    return !id.empty() && id.find(L'%') == std::wstring_view::npos;
}

// Empty when the attribute is absent or no text.
inline std::wstring_view TextOf(const Attributes& attributes, AttributeId id) noexcept
{
    const auto found = attributes.find(id);
    const auto* text = found == attributes.end() ? nullptr : std::get_if<std::wstring>(&found->second);
    return text ? *text : std::wstring_view();
}

} // namespace standin
