#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

namespace qz::pkw::osdep
{

// A text such as LOCALE_SDECIMAL, of a given locale or of the user's default one. Each throws WinError.
WideString GetLocaleText(LCID locale, LCTYPE type);
WideString GetUserLocaleText(LCTYPE type);

} // namespace qz::pkw::osdep
