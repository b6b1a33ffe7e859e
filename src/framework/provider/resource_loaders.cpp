#include "framework/provider/resource_loaders.h"

#include "framework/process/ui_language.h"
#include "framework/provider/provider.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "resources/resource_ids.h"
#include "winui/module_handles.h"
#include "winui/resource_strings.h"

using qz::pkw::osdep::UniqueModule;

namespace
{

constexpr wchar_t SharedResourceLibrary[] = L"QzZvxRes.dll";
constexpr wchar_t HostLibrary[] = L"ZxZvx.dll";

UniqueModule LoadSharedLibrary(const wchar_t* name) noexcept
{
    return UniqueModule(::LoadLibraryExW(name, nullptr, 0));
}

WideString GetLocalizedSharedResourceName(WORD& primaryLanguage)
{
    WideString name;
    LCID language = UserDefaultLanguage;
    GetLocalizedFileName(SharedResourceLibrary, nullptr, name, language);
    primaryLanguage = PRIMARYLANGID(language);
    return name;
}

// Offers the host's libraries in turn to "take", until that finds what it wants.
template <class Take>
void SearchSharedLibraries(Take take)
{
    WORD language = LANG_ENGLISH;
    UniqueModule library = LoadSharedLibrary(GetLocalizedSharedResourceName(language).Data());
    if (!library && language != LANG_ENGLISH)
        library = LoadSharedLibrary(SharedResourceLibrary);
    if (library && take(library.Get()))
        return;

    library = LoadSharedLibrary(HostLibrary);
    if (library)
        take(library.Get());
}

UINT SharedResourceNumber(int id) noexcept
{
    return 0U - static_cast<UINT>(id);
}

HICON LoadSmallIcon(HMODULE module, UINT number) noexcept
{
    return static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(number), IMAGE_ICON,
                                           ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                           LR_SHARED));
}

HICON LoadModuleIcon(int id) noexcept
{
    return LoadSmallIcon(FindResourceModule(id, RT_GROUP_ICON), id);
}

HICON GetDefaultProviderIcon(int id)
{
    const auto provider = CzxProvider::GetDefault();
    return provider ? provider->GetIcon(id) : LoadModuleIcon(id);
}

HICON FindIcon(int id, CzxProvider* provider)
{
    if (id >= 0)
        return provider ? provider->GetIcon(id) : GetDefaultProviderIcon(id);

    HICON icon = nullptr;
    SearchSharedLibraries([&](HMODULE library) {
        icon = LoadSmallIcon(library, SharedResourceNumber(id));
        return icon != nullptr;
    });
    return icon;
}

} // namespace

WideString CzxProvider::GetString(int id)
{
    const Hallmere::CqzLock lock(m_tableLock);
    if (!m_stringTable)
        FillStringTable(m_stringTable.emplace());
    const auto entry = m_stringTable->find(id);
    return entry != m_stringTable->end() ? entry->second : LoadStringResource(id);
}

HICON CzxProvider::GetIcon(int id)
{
    const Hallmere::CqzLock lock(m_tableLock);
    if (!m_iconTable)
        FillIconTable(m_iconTable.emplace());
    const auto entry = m_iconTable->find(id);
    return entry != m_iconTable->end() ? entry->second : LoadModuleIcon(id);
}

WideString LoadText(int id, CzxProvider* provider)
{
    if (id >= 0)
    {
        const CqzComPtr<CzxProvider> source = provider ? provider : CzxProvider::GetDefault();
        return source ? source->GetString(id) : LoadStringResource(id);
    }

    WideString text;
    SearchSharedLibraries([&](HMODULE library) {
        text = LoadStringResource(library, SharedResourceNumber(id));
        return !text.IsEmpty();
    });
    return text;
}

bool LoadResourceString(int id, BSTR& text, CzxProvider* provider)
{
    text = nullptr;
    const WideString loaded = LoadText(id, provider);
    if (!loaded.IsEmpty())
        text = BstrHolder(loaded).Detach();
    return text != nullptr;
}

WideString GetUnknownText()
{
    static const WideString text = LoadStringResource(IDS_UNKNOWN);
    return text;
}

HRESULT LoadIconResource(CzxProvider* provider, int id, HICON* icon) noexcept
{
    return HostCall([&] {
        HICON& result = RequireOut(icon);
        result = FindIcon(id, provider);
        return result ? S_OK : E_NOTIMPL;
    });
}

HICON LoadIconById(int id, CzxProvider* provider) noexcept
{
    HICON icon = nullptr;
    LoadIconResource(provider, id, &icon);
    return icon;
}
