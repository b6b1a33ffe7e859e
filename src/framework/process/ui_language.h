#pragma once

#include "qz/pkw/string.h"

#include <windows.h>

// Stands for the user's language in GetLocalizedFileName.
inline constexpr LCID UserDefaultLanguage = 0xFFFFFFFF;

// The supported language that serves a locale, English when there is none, with the locale's sort bits.
// Its code is what localized file names carry: "DEU", or empty for English.
LCID GetSupportedUiLanguage(LCID locale, WideString* code = nullptr);

// The same for the user's locale. A caller that asks for the primary language without the sublanguage could not tell
// traditional from simplified Chinese, and gets English for the former.
LCID GetUiLanguage(WORD* primaryLanguage = nullptr, WORD* sublanguage = nullptr, WideString* code = nullptr);

// The English name for English, else the base name (null: the English one) with the language's code before its
// extension. UserDefaultLanguage is replaced by the language chosen. Any other language must be supported exactly,
// or the answer is E_FAIL with the English name. A name without an extension throws OutOfRange2.
HRESULT GetLocalizedFileName(const wchar_t* englishName, const wchar_t* baseName, WideString& name, LCID& language);
