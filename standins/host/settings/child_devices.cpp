#include "framework/com/com_object.h"
#include "sdk/device_item.h"
#include "standins/host/settings/page_builder.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

constexpr AttributeId ColumnIds[] = {attr::Position, attr::DisplayName, attr::UserName, attr::SerialNumber};
constexpr const wchar_t* ColumnHeaders[std::size(ColumnIds)] = {L"Slot", L"Model", L"Name", L"Serial Number"};

class ChildTableSink : public IzxChildTableSink, public CQZComRoot
{
public:
    static InterfaceMap<ChildTableSink> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ChildTableSink, IzxChildTableSink>();
    }

    STDMETHODIMP SetCellText(GUID child, AttributeId id, const wchar_t* text) noexcept override
    {
        return HostCall([&] { Cell(child, id) = text ? text : L""; });
    }

    STDMETHODIMP SetCellInt32(GUID child, AttributeId id, INT32 value) noexcept override
    {
        return HostCall([&] { Cell(child, id) = value < 0 ? L"" : std::to_wstring(value); });
    }

    Table TakeTable() noexcept { return std::move(m_table); }

private:
    std::wstring& Cell(const GUID& child, AttributeId id)
    {
        const std::size_t row = std::ranges::find(m_table.devices, child) - m_table.devices.begin();
        if (row == m_table.devices.size())
        {
            m_table.devices.push_back(child);
            m_table.rows.emplace_back(std::size(ColumnIds));
        }
        return m_table.rows[row].at(std::ranges::find(ColumnIds, id) - ColumnIds);
    }

    Table m_table{.headers = {std::begin(ColumnHeaders), std::end(ColumnHeaders)}};
};

} // namespace

std::optional<Group> ReadChildDevices(IzxcChildTableDataSource& source)
{
    const auto sink = CreateComObject<ChildTableSink>();
    if (source.FillChildTable(std::size(ColumnIds), ColumnIds, sink.Get()) != S_OK)
        return std::nullopt;
    return Group{.caption = L"Connected Devices", .contents = {sink->TakeTable()}};
}

} // namespace standin::settings
