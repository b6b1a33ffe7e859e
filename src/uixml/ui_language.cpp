/*
 * Maps a Windows language identifier to a short tag, deciding by the primary language except for
 * Chinese, and applies this to the user's interface language.
 */
#include "uixml/ui_language.h"

namespace qz::wdr::uixml
{

const char* LanguageTagOf(LANGID language) noexcept
{
    switch (PRIMARYLANGID(language))
    {
    case LANG_CHINESE:
        // Traditional Chinese falls back on English.
        return SUBLANGID(language) == SUBLANG_CHINESE_SIMPLIFIED ? "zh-CN" : "en";
    case LANG_FRENCH:
        return "fr";
    case LANG_GERMAN:
        return "de";
    case LANG_JAPANESE:
        return "ja";
    case LANG_KOREAN:
        return "ko";
    default:
        return "en";
    }
}

NarrowString GetUserUiLanguage()
{
    return LanguageTagOf(::GetUserDefaultUILanguage());
}

} // namespace qz::wdr::uixml
