#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

namespace qz::wdr::uixml
{

// The tag under which constants in that language are found; "en" for a language that is not translated.
const char* LanguageTagOf(LANGID language) noexcept;

NarrowString GetUserUiLanguage();

} // namespace qz::wdr::uixml
