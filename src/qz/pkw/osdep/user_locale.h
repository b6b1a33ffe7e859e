#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

namespace qz::pkw::osdep
{

// A text of the user's default locale, such as LOCALE_SDECIMAL. Throws WinError.
WideString GetUserLocaleText(LCTYPE type);

} // namespace qz::pkw::osdep
