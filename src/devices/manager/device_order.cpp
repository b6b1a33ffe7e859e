#include "devices/manager/device_order.h"

#include "devices/manager/item_readers.h"
#include "framework/text/natural_compare.h"
#include "sysitem/item_attributes.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace
{

// All other kinds follow these, and rank alike.
constexpr std::array LeadingKinds{DeviceKind::BuiltIn, DeviceKind::Port, DeviceKind::Usb};

// Read once for each device. That is cheaper than once for each comparison, and an item that changes during the sort
// cannot make the order contradict itself.
struct SortKey
{
    explicit SortKey(KeyedItem keyed) : device(std::move(keyed))
    {
        ISysItem* const item = device.item.Get();
        const ItemAttributes attributes(item);
        const std::uint32_t kind = attributes.U32(attr::Kind).value_or(DeviceKind::BuiltIn);

        isSystem = HasIndexedPropertyValue(item, ServiceKind::System);
        kindRank = std::ranges::find(LeadingKinds, kind) - LeadingKinds.begin();
        position = attributes.I32(attr::Position).value_or(-1);
        isChassis = attributes.Bool(attr::IsChassis).value_or(false);
        GetItemUserName(item, userName);
        displayName = GetItemDisplayName(item);
    }

    auto Rank() const noexcept { return std::tuple(kindRank, position, !isChassis); }

    KeyedItem device;
    bool isSystem;
    std::ptrdiff_t kindRank;
    INT32 position;
    bool isChassis;
    WideString userName;
    WideString displayName;
};

// True when a is listed before b.
bool CompareDevicesForDisplay(const SortKey& a, const SortKey& b) noexcept
{
    if (a.isSystem || b.isSystem)
        return !b.isSystem;
    if (a.Rank() != b.Rank())
        return a.Rank() < b.Rank();
    if (const int order = NaturalCompareNoCase(a.userName.Data(), b.userName.Data()); order != 0)
        return order < 0;
    return NaturalCompareNoCase(a.displayName.Data(), b.displayName.Data()) < 0;
}

} // namespace

void SortDevicesForDisplay(std::vector<KeyedItem>& devices)
{
    std::vector<SortKey> keys(devices.begin(), devices.end());
    std::ranges::sort(keys, CompareDevicesForDisplay);
    std::ranges::transform(keys, devices.begin(), &SortKey::device);
}
