#include "entry/registrations.h"

#include "categories/device_category.h"
#include "categories/network_device_category.h"
#include "categories/plain_categories.h"
#include "categories/quillet_category.h"
#include "categories/remote_systems_category.h"
#include "categories/root_category.h"
#include "categories/software_category.h"
#include "devices/item/device_ui.h"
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
    CzxpItemUIInfoT<CzxRootCategory>(ItemType::Category, CategoryId::Root),
    CzxpItemUIInfoT<CzxDataCategory>(ItemType::Category, CategoryId::Data),
    CzxpItemUIInfoT<CzxDeviceCategory>(ItemType::Category, CategoryId::Devices),
    CzxpItemUIInfoT<CzxIVICategory>(ItemType::Category, CategoryId::Ivi),
    CzxpItemUIInfoT<CzxScaleCategory>(ItemType::Category, CategoryId::Scales),
    CzxpItemUIInfoT<CzxHistoricalCategory>(ItemType::Category, CategoryId::Historical),
    CzxpItemUIInfoT<CzxSoftwareCategory>(ItemType::Category, CategoryId::Software),
    CzxpItemUIInfoT<CzxQuilletCategory>(ItemType::Category, CategoryId::Quillet),
    CzxpItemUIInfoT<CzxRemoteDeviceCategory>(ItemType::Category, CategoryId::RemoteDevices),
    CzxpItemUIInfoT<CzxRemoteDataCategory>(ItemType::Category, CategoryId::RemoteData),
    CzxpItemUIInfoT<CzxRemoteScaleCategory>(ItemType::Category, CategoryId::RemoteScales),
    CzxpItemUIInfoT<CzxNetworkDeviceCategory>(ItemType::Category, CategoryId::NetworkDevices),
    CzxpItemUIInfoT<CzxNetworkDeviceCategory>(ItemType::Category, CategoryId::RemoteNetworkDevices),
    CzxpItemUIInfoT<CzxDeviceUI>(ItemType::Device),
    CzxpItemUIInfoT<CRemoteSystemsSecondaryCategory>(ItemType::Category, CategoryId::RemoteSystems,
                                                     ItemRole::Secondary),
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
