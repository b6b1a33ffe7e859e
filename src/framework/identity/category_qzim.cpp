#include "framework/identity/category_qzim.h"

#include "framework/identity/qzim.h"
#include "sdk/item_ids.h"

#include <algorithm>

namespace
{

struct CategoryTwin
{
    GUID local;
    GUID remote;
    bool submittedToHost;
};

constexpr CategoryTwin Twins[] = {
    {CategoryId::Devices, CategoryId::RemoteDevices, true},
    {CategoryId::NetworkDevices, CategoryId::RemoteNetworkDevices, false},
    {CategoryId::Software, CategoryId::RemoteSoftware, true},
    {CategoryId::Data, CategoryId::RemoteData, true},
    {CategoryId::Scales, CategoryId::RemoteScales, true},
    {CategoryId::RemoteSystems, CategoryId::RemoteSystems, false},
    {CategoryId::Ivi, CategoryId::RemoteIvi, true},
    {CategoryId::Historical, CategoryId::RemoteHistorical, true},
    {CategoryId::Quillet, CategoryId::RemoteQuillet, true},
};

} // namespace

HRESULT BuildCategoryQZIM(const GUID& category, const wchar_t* systemName, QZIM& record, bool* remote) noexcept
{
    const CategoryTwin* twin = std::ranges::find(Twins, category, &CategoryTwin::local);
    const bool known = twin != std::end(Twins);
    const bool named = systemName && *systemName;

    // The arguments may lie inside the record.
    CQZIM built;
    built.type = ItemType::Category;
    built.instance = known && named ? twin->remote : category;
    const HRESULT result = SetQZIMHost(systemName, built);
    std::swap<QZIM>(record, built);

    if (remote)
        *remote = named && (!known || twin->submittedToHost);
    return known ? result : E_FAIL;
}
