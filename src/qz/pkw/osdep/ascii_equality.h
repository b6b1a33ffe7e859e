#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace qz::pkw::osdep
{

// Whether CompareString with NORM_IGNORECASE would call the texts equal, where that is certain without the slow call:
// where printable ASCII settles it, in a locale that gives ASCII no rules of its own. Otherwise there is no answer.
std::optional<bool> AsciiEqualsNoCase(std::string_view left, std::string_view right,
                                      LCID locale = LOCALE_USER_DEFAULT) noexcept;
std::optional<bool> AsciiEqualsNoCase(std::wstring_view left, std::wstring_view right,
                                      LCID locale = LOCALE_USER_DEFAULT) noexcept;

} // namespace qz::pkw::osdep
