#include "categories/category_selection.h"

#include "categories/fetch_objects.h"
#include "categories/store_classes.h"
#include "framework/provider/provider.h"
#include "framework/store/store_library.h"
#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/reg_key.h"
#include "qz/pkw/scope_exit.h"
#include "sdk/host_registry.h"

#include <algorithm>
#include <optional>

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr wchar_t SupportedKey[] = L"SOFTWARE\\Qzarnel\\Zorvex\\2.0\\SupportedCategories";
constexpr wchar_t CreateNewKey[] = L"SOFTWARE\\Qzarnel\\Zorvex\\2.0\\CreateNewCategories";
constexpr wchar_t HostProgram[] = L"qzzvx.exe";

struct Component
{
    const wchar_t* id;
    UINT32 leastNumber;
};

// Any one of these can work with the devices of a remote system.
constexpr Component RemoteDeviceComponents[] = {
    {L"{A1491D3D-D772-4226-9A6D-B5461D4A8DA3}", 5},
    {L"{F298ED1E-D653-4D82-B7BE-0A9ADA2C4E6E}", 1},
    {L"{7707D690-F158-11D3-8C96-00A02416C493}", 7},
};

Hallmere::CqzCS g_selectionLock; // guards the next two
std::optional<CategorySelection> g_selection;
CqzComPtr<IzxsConfiguration> g_cachedConfiguration;

bool IsShowAllCategories() noexcept
{
    bool showAll = false;
    HostCall([&] {
        showAll = osdep::RegKey(osdep::RegRoot::LocalMachine, HostRegistryKey).GetDword(L"ShowAllCategories", 0) == 1;
    });
    return showAll;
}

osdep::UniqueRegKey OpenKey(HKEY parent, const wchar_t* path) noexcept
{
    osdep::UniqueRegKey key;
    ::RegOpenKeyExW(parent, path, 0, KEY_READ, key.Put());
    return key;
}

bool HasSubkeys(HKEY parent, const wchar_t* name) noexcept
{
    const auto key = OpenKey(parent, name);
    DWORD subkeys = 0;
    return key &&
           ::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys != 0;
}

// Each product that needs a category has a key below the category's; the category goes with the last of them.
void LoadCategoriesFromRegistry(const wchar_t* path, CategorySet& categories)
{
    // A longer name is no GUID, and ends the list.
    constexpr std::size_t NameCapacity = 40;

    const auto list = OpenKey(HKEY_LOCAL_MACHINE, path);
    wchar_t name[NameCapacity];
    for (DWORD index = 0; list && ::RegEnumKeyW(list.Get(), index, name, std::size(name)) == ERROR_SUCCESS; ++index)
    {
        GUID category{};
        GuidFromString(name, category);
        if (category != GUID_NULL && HasSubkeys(list.Get(), name))
            categories.insert(category);
    }
}

// The store class that a category source names, or GUID_NULL. A lack of memory is thrown, since the selection is made
// only once and would be without that category for good.
GUID CheckProviderCategory(IUnknown* object)
{
    const auto source = Query<IzxCategorySource>(object);
    BstrHolder text;
    const HRESULT result = source ? source->GetCategory(text.Put()) : E_NOINTERFACE;
    if (result == E_OUTOFMEMORY)
        ThrowHResult(result);

    GUID storeClass{};
    if (SUCCEEDED(result) && text)
        GuidFromString(text.Get(), storeClass);
    return storeClass;
}

CategorySet LoadCategoriesFromProviders(const GUID& sourceClass)
{
    const auto context = CzxProvider::GetDefaultHostContext();
    CqzComPtr<IEnumUnknown> enumerator;
    std::vector<CqzComPtr<IUnknown>> sources;
    if (context && SUCCEEDED(context->EnumClassObjects(sourceClass, enumerator.Put())) && enumerator)
        FetchObjects(*enumerator, sources);

    CategorySet categories;
    for (const CqzComPtr<IUnknown>& source : sources)
        categories.insert(StoreClassToCategory(CheckProviderCategory(source.Get())));
    categories.erase(GUID_NULL);
    return categories;
}

void RemoveCategoriesFromProviders(CategorySelection& selection)
{
    for (const GUID& category : LoadCategoriesFromProviders(CategorySourceClass::Withdrawn))
    {
        selection.supported.erase(category);
        selection.createNew.erase(category);
    }
}

void AddRemoteDevicesCategory(CategorySet& supported)
{
    if (supported.contains(CategoryId::RemoteDevices))
        return;

    ZxsLibrary& library = ZxsLibrary::Instance();
    library.AcquireForModule();
    g_cachedConfiguration = library.ZxsGetConfigurationCall(StoreOpen::Default, nullptr);

    const auto info = Query<IzxsComponentInfo>(g_cachedConfiguration);
    const auto isInstalled = [&](const Component& component) {
        UINT32 number = 0;
        return SUCCEEDED(info->GetComponentNumber(component.id, &number)) && number >= component.leastNumber;
    };
    if (info && std::ranges::any_of(RemoteDeviceComponents, isInstalled))
        supported.insert(CategoryId::RemoteDevices);
}

CategorySelection SelectAllCategories()
{
    CategorySet all;
    for (const StoreCategory& each : LocalCategories)
        all.insert(each.category);
    for (const StoreCategory& each : RemoteCategories)
        all.insert(each.category);
    return {.supported = all, .createNew = all};
}

CategorySelection SelectInstalledCategories()
{
    CategorySelection selection;
    LoadCategoriesFromRegistry(SupportedKey, selection.supported);
    LoadCategoriesFromRegistry(CreateNewKey, selection.createNew);
    selection.supported.merge(LoadCategoriesFromProviders(CategorySourceClass::Supported));
    selection.createNew.merge(LoadCategoriesFromProviders(CategorySourceClass::CreateNew));
    AddRemoteDevicesCategory(selection.supported);
    RemoveCategoriesFromProviders(selection);

    if (osdep::GetFileName(osdep::GetExePath()) == HostProgram)
        selection.supported.insert(CategoryId::Devices);
    return selection;
}

} // namespace

const CategorySelection& GetCategorySelection()
{
    const Hallmere::CqzLock lock(g_selectionLock);
    if (!g_selection)
    {
        // After a failure no category exists whose end would release the store.
        qz::pkw::ScopeExit releaseStore(ReleaseCachedConfiguration);
        CategorySelection selection = IsShowAllCategories() ? SelectAllCategories() : SelectInstalledCategories();
        selection.supported.insert(CategoryId::Root);
        g_selection = std::move(selection);
        releaseStore.Dismiss();
    }
    return *g_selection;
}

void ReleaseCachedConfiguration() noexcept
{
    const Hallmere::CqzLock lock(g_selectionLock);
    g_cachedConfiguration = nullptr;
}
