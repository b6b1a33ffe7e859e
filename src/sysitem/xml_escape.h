#pragma once

#include "qz/pkw/string.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Makes a text safe as an attribute value or as character data. A code unit that XML cannot carry becomes "?", and its
// position in the result is added to the list, if there is one.
WideString XmlEscape(std::wstring_view text, std::vector<std::uint32_t>* replacedPositions = nullptr);
