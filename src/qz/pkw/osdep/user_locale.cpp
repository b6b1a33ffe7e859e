#include "qz/pkw/osdep/user_locale.h"

#include "qz/pkw/osdep/os_exception.h"

#include <array>

namespace qz::pkw::osdep
{

WideString GetLocaleText(LCID locale, LCTYPE type)
{
    constexpr int LongestText = 512;
    std::array<wchar_t, LongestText> text{};
    if (::GetLocaleInfoW(locale, type, text.data(), LongestText) < 1)
        Throw(WinError());
    return text.data();
}

WideString GetUserLocaleText(LCTYPE type)
{
    return GetLocaleText(LOCALE_USER_DEFAULT, type);
}

} // namespace qz::pkw::osdep
