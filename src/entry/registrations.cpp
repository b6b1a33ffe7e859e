#include "entry/registrations.h"

#include "entry/configuration_tree.h"
#include "resources/resource_ids.h"
#include "sdk/item_ids.h"

#include <algorithm>
#include <atomic>

namespace
{

// Registrations of one type are asked in this order.
constexpr CzxpBindableItemInfo Registrations[] = {
    CzxpItemUIInfoT<CzxConfigurationTree>(ItemType::ConfigurationTree, ItemId::ConfigurationTree),
};

struct ItemTypeName
{
    GUID type;
    int textId;
};

constexpr ItemTypeName ItemTypeNameTable[] = {
    {ItemType::ConfigurationTree, IDS_TYPE_CONFIGURATIONS},
    {ItemType::Category, IDS_TYPE_CATEGORIES},
};

std::atomic<bool> g_registryBuilt = false;

} // namespace

const ItemInfoRegistry& GetItemInfoRegistry()
{
    static const ItemInfoRegistry registry(Registrations);
    g_registryBuilt = true;
    return registry;
}

std::optional<int> FindItemTypeName(const GUID& type) noexcept
{
    const auto entry = std::ranges::find(ItemTypeNameTable, type, &ItemTypeName::type);
    if (!g_registryBuilt || entry == std::end(ItemTypeNameTable))
        return std::nullopt;
    return entry->textId;
}
