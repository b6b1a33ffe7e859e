#include "categories/network_device_category.h"
#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/osdep/task_memory.h"
#include "resources/resource_ids.h"
#include "sdk/device_item.h"
#include "sysitem/item_attributes.h"

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <ranges>

namespace
{

struct Column
{
    AttributeId id;
    int headerId;
    INT32 width;
};

constexpr std::array<Column, 5> Columns{{
    {attr::DisplayName, IDS_COLUMN_PRODUCT, 108},
    {attr::UserName, IDS_COLUMN_NAME, 112},
    {attr::HostName, IDS_COLUMN_HOSTNAME, 112},
    {attr::IpAddress, IDS_COLUMN_IP_ADDRESS, 92},
    {attr::SerialNumber, IDS_COLUMN_SERIAL_NUMBER, 88},
}};

// Null for a device without addresses.
BstrHolder JoinAddresses(ISysItem& device)
{
    const UINT32 count = std::min(ItemAttributes(&device).U32(attr::IpAddressCount).value_or(0), attr::MaxListLength);
    WideString addresses;
    for (UINT32 index = 0; index < count; ++index)
    {
        BstrHolder address;
        ThrowIfFailed(device.GetStringProperty(attr::IpAddress + index, address.Put()));
        addresses.Append(index == 0 ? L"" : L", ").Append(address.View());
    }
    return count == 0 ? BstrHolder() : BstrHolder(addresses);
}

// A text that is no address has the greatest value.
std::uint32_t AddressValue(const wchar_t* text)
{
    return ::ntohl(::inet_addr(NarrowString(text).Data()));
}

std::optional<std::uint64_t> SerialNumberValue(const wchar_t* text)
{
    using namespace qz::pkw::osdep;
    try
    {
        return StringToIntegerStrict<wchar_t, std::uint64_t>(text ? text : L"", Hexadecimal);
    }
    catch (const qz::pkw::exception::UnableToConvert&)
    {
        return std::nullopt;
    }
}

INT32 Order(std::uint64_t first, std::uint64_t second) noexcept
{
    return (first > second) - (first < second);
}

} // namespace

HRESULT CzxNetworkDeviceCategory::GetTableViewColumns(UINT32** columnIDs, UINT32* count) noexcept
{
    return HostCall([&] {
        auto& ids = RequireOut(columnIDs);
        auto& length = RequireOut(count);
        ids = CopyToTaskArray(Columns | std::views::transform(&Column::id)).Detach();
        length = Columns.size();
    });
}

HRESULT CzxNetworkDeviceCategory::GetTableViewColumnInfo(UINT32 columnID, INT32* width, BOOL* visible,
                                                         BSTR* headerText) noexcept
{
    return HostCall([&] {
        RequireOut(width);
        RequireOut(visible);
        RequireOut(headerText);
        const auto column = std::ranges::find(Columns, columnID, &Column::id);
        if (column == Columns.end())
            return E_INVALIDARG;

        *headerText = BstrHolder(LoadText(column->headerId, Provider())).Detach();
        *width = column->width;
        *visible = TRUE;
        return S_OK;
    });
}

HRESULT CzxNetworkDeviceCategory::GetTableViewCellText(IUnknown* item, UINT32 columnID, BSTR* text) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(text);
        const auto deviceUI = Query<IzxcDeviceUI>(item);
        const auto device = Query<ISysItem>(item);
        if (!deviceUI || !device)
            return E_FAIL;

        switch (columnID)
        {
        case attr::DisplayName:
            return deviceUI->GetDeviceDisplayName(&result);
        case attr::UserName:
            return deviceUI->GetDeviceUserName(&result);
        case attr::IpAddress:
            result = JoinAddresses(*device).Detach();
            return S_OK;
        default:
            return device->GetStringProperty(columnID, &result);
        }
    });
}

// E_NOTIMPL has the table view compare the texts itself.
HRESULT CzxNetworkDeviceCategory::CompareTableViewRowData(UINT32 columnID, const wchar_t* cellText1,
                                                          const wchar_t* cellText2, IUnknown*, IUnknown*,
                                                          INT32* result) noexcept
{
    return HostCall([&] {
        auto& order = RequireOut(result);
        if (columnID == attr::IpAddress)
        {
            order = Order(AddressValue(cellText1), AddressValue(cellText2));
            return S_OK;
        }
        if (columnID != attr::SerialNumber)
            return E_NOTIMPL;

        const std::optional<std::uint64_t> first = SerialNumberValue(cellText1);
        const std::optional<std::uint64_t> second = SerialNumberValue(cellText2);
        if (!first || !second)
            return E_NOTIMPL;
        order = Order(*first, *second);
        return S_OK;
    });
}
