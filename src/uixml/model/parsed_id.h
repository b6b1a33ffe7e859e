#pragma once

#include "qz/pkw/string.h"

#include <string_view>

namespace qz::wdr::uixml
{

inline constexpr std::string_view PropertyPrefix = "p:";
inline constexpr std::string_view CommandPrefix = "c:";
inline constexpr std::string_view MessagePrefix = "m:";

// The name by which rules address an element: the prefix, then the ids joined by dots. An empty group or table id is
// left out.
NarrowString MakeParsedId(std::string_view prefix, std::string_view itemId, std::string_view groupId,
                          std::string_view tableId, std::string_view elementId);

} // namespace qz::wdr::uixml
