#include "categories/quillet_category.h"

#include "qz/pkw/osdep/reg_key.h"
#include "sdk/item_ids.h"
#include "sdk/shared_resources.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr wchar_t ProviderKey[] = L"Zorvex\\2.0\\Storage\\UI Providers\\f9c0b522-96c9-4769-8709-3aaff2e17368";
constexpr std::int64_t UnusableVersions[] = {100, 101};
constexpr GUID TaskClass = "{0BECF518-F440-4C18-9306-307C9DC28DD5}"_guid;

constexpr CategoryIdentity UsableIdentity{
    .nameId = IDS_CATEGORY_QUILLET_TASKS,
    .iconId = SharedIcon::Quillet,
    .openIconId = SharedIcon::QuilletOpen,
    .category = CategoryId::Quillet,
    .createNewKey = CategoryId::Quillet,
    .createNewClass = TaskClass,
    .helloPageId = IDR_HELLO_QUILLET_TASKS,
    .helpPageId = IDS_PAGE_QUILLET_TASKS,
};

constexpr CategoryIdentity UnusableIdentity{
    .nameId = IDS_CATEGORY_QUILLET_TASKS,
    .iconId = SharedIcon::Quillet,
    .openIconId = SharedIcon::Quillet,
    .category = CategoryId::Quillet,
    .createNewClass = TaskClass,
    .helloPageId = IDR_HELLO_BAD_QUILLET_TASKS,
    .helpPageId = IDS_PAGE_BAD_QUILLET_TASKS,
};

// In the first language of the file's version resource; empty when there is none.
std::wstring ReadFileVersion(const wchar_t* path)
{
    std::vector<BYTE> resource(::GetFileVersionInfoSizeW(path, nullptr));
    void* value = nullptr;
    UINT size = 0;
    if (resource.empty() || !::GetFileVersionInfoW(path, 0, resource.size(), resource.data()) ||
        !::VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &value, &size) || size < sizeof(DWORD))
        return {};

    const DWORD translation = *static_cast<const DWORD*>(value);
    wchar_t name[std::size(L"\\StringFileInfo\\040904B0\\FileVersion")];
    std::swprintf(name, std::size(name), L"\\StringFileInfo\\%08lX\\FileVersion",
                  MAKELONG(HIWORD(translation), LOWORD(translation)));
    if (!::VerQueryValueW(resource.data(), name, &value, &size))
        return {};

    const auto* text = static_cast<const wchar_t*>(value);
    return {text, ::wcsnlen(text, size)};
}

} // namespace

CzxQuilletCategory::CzxQuilletCategory() : CzxZvxCategory(IsQuilletProviderUsable() ? UsableIdentity : UnusableIdentity)
{
}

bool IsQuilletProviderUsable() noexcept
{
    std::int64_t version = 0;
    HostCall([&] {
        const WideString path = osdep::RegKey(osdep::RegRoot::LocalMachine, ProviderKey).GetString(L"File Path");
        version = FoldFileVersion(ReadFileVersion(path.Data()));
    });
    return std::ranges::find(UnusableVersions, version) == std::end(UnusableVersions);
}

std::int64_t FoldFileVersion(std::wstring_view version)
{
    // What a part counts for when it has one, two and more characters.
    constexpr std::int64_t Weights[][3] = {{100, 100, 100}, {10, 1, 0}, {1, 0, 0}};

    std::int64_t folded = 0;
    for (const auto& weights : Weights)
    {
        version.remove_prefix(std::min(version.find_first_not_of(L'.'), version.size()));
        const std::wstring part(version.substr(0, version.find(L'.')));
        if (part.empty())
            break;

        folded += weights[std::min(part.size(), std::size(weights)) - 1] * ::_wtoi(part.c_str());
        version.remove_prefix(part.size());
    }
    return folded;
}
