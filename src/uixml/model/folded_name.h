#pragma once

#include "qz/pkw/string.h"

#include <string>
#include <string_view>

// Keys under which names that differ only in case are equal. They compare as bytes, which is many times faster than
// the strings' own comparison, but their order is not the user's.
namespace qz::wdr::uixml
{

std::string FoldName(std::string_view utf8);
std::string FoldIdentifier(const NarrowString& identifier);

} // namespace qz::wdr::uixml
