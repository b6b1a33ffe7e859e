#include "qz/pkw/osdep/user_locale.h"

#include "qz/pkw/osdep/os_exception.h"

#include <array>

namespace qz::pkw::osdep
{

WideString GetUserLocaleText(LCTYPE type)
{
    constexpr int LongestText = 512;
    std::array<wchar_t, LongestText> text{};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text.data(), LongestText) < 1)
        Throw(WinError());
    return text.data();
}

} // namespace qz::pkw::osdep
