#include "categories/store_classes.h"

#include <algorithm>
#include <span>

namespace
{

const StoreCategory* Find(std::span<const StoreCategory> table, GUID StoreCategory::* column,
                          const GUID& value) noexcept
{
    const auto row = std::ranges::find(table, value, column);
    return row == table.end() ? nullptr : &*row;
}

} // namespace

GUID CategoryToStoreClass(const GUID& category) noexcept
{
    const StoreCategory* row = Find(LocalCategories, &StoreCategory::category, category);
    if (!row)
        row = Find(RemoteCategories, &StoreCategory::category, category);
    return row ? row->storeClass : GUID_NULL;
}

GUID StoreClassToCategory(const GUID& storeClass) noexcept
{
    const StoreCategory* row = Find(LocalCategories, &StoreCategory::storeClass, storeClass);
    if (!row)
        row = Find(RemoteCategories, &StoreCategory::category, storeClass);
    return row ? row->category : GUID_NULL;
}
