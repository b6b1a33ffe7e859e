/*
 * Checks the folder of network devices, both in the table on screen and in the model behind it.
 * The first test reads the cells of the real list view while devices are added, changed and
 * unplugged. The second needs no devices: it asks the table model directly to compare pairs of
 * cell texts and to answer requests that do not fit it.
 */
#include "tests/devices/manager/manager_test.h"

#include <commctrl.h>

using namespace zx::test;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{

class NetworkFolder : public ManagerTest
{
protected:
    // The rows of the table that is shown, with "|" after each cell.
    Lines Rows()
    {
        WaitUntilIdle();
        HWND list = Host().Selected().ActiveView()->window;
        // The list view may lie inside other windows, so this goes down through the first child at
        // each level until the class name fits. The comma operator fetches the name before it is
        // compared.
        for (wchar_t name[64];
             list && (::GetClassNameW(list, name, std::size(name)), name != std::wstring(WC_LISTVIEWW));)
            list = ::GetWindow(list, GW_CHILD);

        Lines rows(ListView_GetItemCount(list));
        for (std::size_t row = 0; row < rows.size(); ++row)
        {
            for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list)); ++column)
            {
                wchar_t cell[128]{};
                ListView_GetItemText(list, row, column, cell, std::size(cell));
                // An empty cell still leaves its bar, so b|b|||| reads as five cells of which the
                // last three are empty.
                rows[row].append(cell) += L'|';
            }
        }
        return rows;
    }
};

TEST_F(NetworkFolder, ItsTableFollowsTheDevices)
{
    StartWith({Device(L"near"), NetworkDevice(L"a", {{attr::DisplayName, L"Logger"s},
                                                     {attr::HostName, L"lab"s},
                                                     {attr::SerialNumber, L"1A2B"s},
                                                     {attr::IpAddressCount, 2U},
                                                     {attr::IpAddress, L"10.0.0.2"s},
                                                     {attr::IpAddress + 1, L"10.0.1.2"s}})});
    const NodePtr folder = Select(L"Network Devices");
    EXPECT_THAT(ViewCaptions(), ElementsAre(L"Network Devices"));
    EXPECT_THAT(ToolbarOf(folder), ElementsAre(L"Add Network Device"));
    EXPECT_THAT(Rows(), ElementsAre(L"Logger|a|lab|10.0.0.2, 10.0.1.2|1A2B|"));

    Framework().Plug(NetworkDevice(L"b", {{attr::IpAddressCount, 0U}}));
    // Only the count changes and the second address is not withdrawn, so the table has to go by
    // the count to show one address.
    Framework().Change({L"sim", L"a"}, {{attr::IpAddressCount, 1U}});
    EXPECT_THAT(Rows(), UnorderedElementsAre(L"Logger|a|lab|10.0.0.2|1A2B|", L"b|b||||"));

    // Without an announcement the row can disappear only through the pass that follows.
    Framework().Unplug({L"sim", L"b"}, Announce::No);
    RunPass();
    EXPECT_THAT(Rows(), ElementsAre(L"Logger|a|lab|10.0.0.2|1A2B|"));
}

TEST_F(NetworkFolder, ComparesAddressesAndSerialNumbersByValue)
{
    const struct
    {
        AttributeId column;
        const wchar_t* first;
        const wchar_t* second;
        std::optional<INT32> order; // none: left to the table view
    } cases[] = {
        {attr::IpAddress, L"10.0.0.2", L"10.0.0.10", -1},
        {attr::IpAddress, L"192.168.0.1", L"10.255.255.255", 1},
        {attr::IpAddress, L"none", L"250.0.0.1", 1},
        {attr::SerialNumber, L"1A2B", L"00FF", 1},
        {attr::SerialNumber, L"0100000000", L"100000000", 0},
        {attr::SerialNumber, L"1A2B", L"12X"},
        {attr::SerialNumber, L"", L"1"},
        {attr::HostName, L"1", L"2"},
    };

    InstallDevices({});
    StartQuietly();
    const NodePtr folder = Category(CategoryId::NetworkDevices);
    const auto model = Query<IzxTableViewModel>(folder);
    for (const auto& [column, first, second, order] : cases)
    {
        INT32 result = 0;
        EXPECT_EQ(model->CompareTableViewRowData(column, first, second, nullptr, nullptr, &result),
                  order ? S_OK : E_NOTIMPL)
            << first;
        // Where no order is given, the result must be left at the 0 it started with.
        EXPECT_EQ(result, order.value_or(0)) << first;
    }

    BSTR text = nullptr;
    INT32 width = 0;
    BOOL visible = FALSE;
    EXPECT_EQ(model->GetTableViewColumnInfo(attr::Alias, &width, &visible, &text), E_INVALIDARG);
    // The folder itself is not a device, so it has no cell in its own table.
    EXPECT_EQ(model->GetTableViewCellText(folder.Get(), attr::HostName, &text), E_FAIL);
    EXPECT_EQ(folder->Flags(), 0U);
}

} // namespace
