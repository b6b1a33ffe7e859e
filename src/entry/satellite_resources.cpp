#include "entry/satellite_resources.h"

#include "framework/module/module_state.h"
#include "framework/process/module_paths.h"
#include "framework/process/ui_language.h"
#include "winui/module_handles.h"

#include <algorithm>

namespace
{

constexpr wchar_t ModuleFile[] = L"zxcat.zxx";
constexpr wchar_t SatelliteBaseName[] = L"zxcat.dll";

const wchar_t* GetUixmlLocaleFor(WORD primaryLanguage) noexcept
{
    struct Locale
    {
        WORD language;
        const wchar_t* name;
    };
    static constexpr Locale Locales[] = {
        {LANG_CHINESE, L"zh-CN"}, {LANG_GERMAN, L"de"}, {LANG_FRENCH, L"fr"},
        {LANG_JAPANESE, L"ja"},   {LANG_KOREAN, L"ko"},
    };

    const auto locale = std::ranges::find(Locales, primaryLanguage, &Locale::language);
    return locale == std::end(Locales) ? L"en" : locale->name;
}

} // namespace

void SatelliteResources::LoadSatelliteResources()
{
    WideString file;
    LCID language = UserDefaultLanguage;
    GetLocalizedFileName(ModuleFile, SatelliteBaseName, file, language);

    // The English resources are the module's own.
    WORD primaryLanguage = PRIMARYLANGID(language);
    if (FAILED(GetModuleFilePath(GetModuleInstance(), file, MustExist::Yes)))
        primaryLanguage = LANG_ENGLISH;
    if (primaryLanguage != LANG_ENGLISH && !m_library)
        m_library.Reset(::LoadLibraryW(file.Data()));

    m_inUse = static_cast<bool>(m_library);
    if (m_inUse)
        SetResourceModule(m_library.Get());
    SetUixmlLocale(GetUixmlLocaleFor(primaryLanguage));
}

void SatelliteResources::Withdraw() noexcept
{
    if (std::exchange(m_inUse, false))
        SetResourceModule(nullptr);
}
