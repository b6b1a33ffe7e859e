#include "entry/configuration_tree.h"

#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/item_ids.h"

HRESULT CzxConfigurationTree::GetName(BSTR* name) noexcept
{
    return HostCall([&] {
        BSTR& result = RequireOut(name);
        result = BstrHolder(L"Configuration Tree").Detach();
    });
}

HRESULT CzxConfigurationTree::EnumChildren(IEnumQZIM** children) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(children);
        result = CreateSingleQZIMEnum(CQZIM(ItemType::Category, CategoryId::Root)).Detach();
    });
}
