#include "framework/process/ui_language.h"

namespace
{

struct UiLanguage
{
    LANGID id;
    const wchar_t* code;
};

constexpr UiLanguage English = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L""};
constexpr LANGID TraditionalChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);

constexpr UiLanguage Translations[] = {
    {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"CHS"},
    {TraditionalChinese, L"CHT"},
    {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"DEU"},
    {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), L"FRA"},
    {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), L"ITA"},
    {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), L"JPN"},
    {MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), L"KOR"},
};

const UiLanguage& FindLanguage(LANGID language) noexcept
{
    // Only in Chinese does the region decide the translation.
    if (PRIMARYLANGID(language) != LANG_CHINESE)
        language = MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT);
    for (const UiLanguage& translation : Translations)
    {
        if (translation.id == language)
            return translation;
    }
    return English;
}

} // namespace

LCID GetSupportedUiLanguage(LCID locale, WideString* code)
{
    const UiLanguage& language = FindLanguage(LANGIDFROMLCID(locale));
    if (code)
        *code = language.code;
    return MAKELCID(language.id, SORTIDFROMLCID(locale));
}

LCID GetUiLanguage(WORD* primaryLanguage, WORD* sublanguage, WideString* code)
{
    LCID locale = ::GetUserDefaultLCID();
    if (primaryLanguage && !sublanguage && LANGIDFROMLCID(locale) == TraditionalChinese)
        locale = MAKELCID(English.id, SORTIDFROMLCID(locale));

    const LCID language = GetSupportedUiLanguage(locale, code);
    if (primaryLanguage)
        *primaryLanguage = PRIMARYLANGID(language);
    if (sublanguage)
        *sublanguage = SUBLANGID(language);
    return language;
}

HRESULT GetLocalizedFileName(const wchar_t* englishName, const wchar_t* baseName, WideString& name, LCID& language)
{
    if (language == UserDefaultLanguage)
        language = GetUiLanguage();

    name = englishName;
    WideString code;
    if (GetSupportedUiLanguage(language, &code) != language)
        return E_FAIL;
    if (PRIMARYLANGID(language) == LANG_ENGLISH)
        return S_OK;

    const WideString base = baseName ? baseName : englishName;
    const std::size_t dot = base.FindLastChar(L'.');
    name = base.SubString(0, dot) + code + base.SubString(dot);
    return S_OK;
}
