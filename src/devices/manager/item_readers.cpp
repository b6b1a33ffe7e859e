#include "devices/manager/item_readers.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "resources/resource_ids.h"
#include "sdk/item_ids.h"
#include "sysitem/item_attributes.h"
#include "winui/resource_strings.h"

#include <algorithm>

namespace
{

std::optional<GUID> AsGuid(const wchar_t* text) noexcept
{
    GUID guid{};
    return GuidFromString(text, guid) == 0 ? std::optional(guid) : std::nullopt;
}

} // namespace

std::uint32_t GetListLength(ISysItem* item, AttributeId count) noexcept
{
    return std::clamp<INT32>(ItemAttributes(item).I32(count).value_or(0), 0, attr::MaxListLength);
}

bool HasIndexedPropertyValue(ISysItem* item, std::uint32_t value) noexcept
{
    const std::uint32_t count = GetListLength(item, attr::ServiceCount);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        if (ItemAttributes(item).U32(attr::Service + index) == value)
            return true;
    }
    return false;
}

std::vector<WideString> ReadExpertNames(ISysItem& item)
{
    INT32 count = 0;
    ThrowIfFailed(item.GetInt32Property(attr::ExpertCount, &count));

    std::vector<WideString> names;
    for (INT32 index = 0; index < std::min<INT32>(count, attr::MaxListLength); ++index)
    {
        BstrHolder name;
        ThrowIfFailed(item.GetStringProperty(attr::ExpertName + index, name.Put()));
        names.emplace_back(name.View());
    }
    return names;
}

std::optional<std::uint32_t> FindIndexedStringProperty(ISysItem* item, const WideString& expertName)
{
    const std::uint32_t count = expertName.IsEmpty() ? 0 : GetListLength(item, attr::ExpertCount);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        const std::optional<WideString> name = ItemAttributes(item).String(attr::ExpertName + index);
        if (name && *name == expertName)
            return index;
    }
    return std::nullopt;
}

WideString GetItemDisplayName(ISysItem* item, int expertIndex)
{
    const ItemAttributes attributes(item);
    if (std::optional<WideString> name = attributes.String(attr::DisplayName); name && !name->IsEmpty())
        return std::move(*name);

    if (expertIndex >= -1)
    {
        std::optional<WideString> id = attributes.String(attr::ExpertValue + std::max(expertIndex, 0));
        if (id && !id->IsEmpty() && AsGuid(id->Data()) != GUID_NULL)
            return std::move(*id);
    }
    return LoadStringResource(IDS_UNKNOWN);
}

HRESULT GetItemUserName(ISysItem* item, WideString& name, int expertIndex)
{
    name = {};
    if (!item)
        return E_POINTER;

    const int index = std::max(expertIndex, 0);
    BstrHolder text;
    HRESULT result = item->GetStringProperty(attr::UserName + index, text.Put());
    if (FAILED(result) || text.View().empty())
    {
        result = item->GetStringProperty(attr::ExpertValue + index, text.Put());
        if (FAILED(result) || text.View().empty() || AsGuid(text.Get()).value_or(GUID_NULL) != GUID_NULL)
            return result;
    }
    name = WideString(text.View());
    return result;
}

CQZIM MakeDeviceQZIM(const GUID& key, const wchar_t* systemName)
{
    return {ItemType::Device, key, systemName && *systemName ? systemName : nullptr};
}
