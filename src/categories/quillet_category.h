#pragma once

#include "categories/category.h"

#include <cstdint>
#include <string_view>

// "Quillet Tasks". With a task editor that is too old, it explains that and offers no new tasks.
class CzxQuilletCategory : public CzxZvxCategory
{
public:
    CzxQuilletCategory();
};

// False only when the registered task editor is known to be of version 1.0 or 1.0.1.
bool IsQuilletProviderUsable() noexcept;

// A file version as a number of hundredths: "1.1" is 110, and both "1.01" and "1.0.1" are 101.
std::int64_t FoldFileVersion(std::wstring_view version);
