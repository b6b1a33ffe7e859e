#pragma once

#include <string_view>

namespace standin
{

// UTF-8 with bare line feeds, written at once.
void Print(std::wstring_view text);

// A line on standard error that begins "error: " or "warning: ".
void PrintError(std::string_view utf8);
void PrintWarning(std::string_view utf8);

} // namespace standin
