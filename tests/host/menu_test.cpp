#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/host/core/plain_item_ui.h"
#include "tests/support/host/host_test.h"

using namespace standin;
using testing::ElementsAre;

namespace
{

struct Offer
{
    const wchar_t* text;
    unsigned long command = 0;
    UINT32 order = 0;
    MenuItemStyle style = MenuItemStyle::Command;
    unsigned long group = 0;
};

constexpr Offer Separator(UINT32 order)
{
    return {nullptr, 0, order, MenuItemStyle::Separator};
}

// As an item it removes command 1 of a plug-in, and replaces 2 and 3 by its own 20 and 30.
class OfferingItem : public PlainItemUI, public IzxCommandFilter, public IzxHostNode
{
public:
    QZ_COM_DECLARE_UNKNOWN;

    explicit OfferingItem(std::vector<Offer> offers, Objects plugins = {})
        : m_offers(std::move(offers)), m_plugins(std::move(plugins))
    {
    }

    static InterfaceMap<OfferingItem> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<OfferingItem, IzxItemUI, IzxCommandFilter, IzxHostNode>();
    }

    STDMETHODIMP FillPopupMenu(UINT32, IzxHostItemSink* sink) noexcept override
    {
        for (const Offer& offer : m_offers)
        {
            const BstrHolder text(offer.text);
            const MenuItemRecord record{.mask = MenuItemMask::Placement | (offer.group ? MenuItemMask::Group : 0),
                                        .command = {{offer.command}},
                                        .text = text.Get(),
                                        .style = offer.style,
                                        .group = {{offer.group}},
                                        .placementSecond = offer.order};
            sink->AddMenuItem(&record);
        }
        return S_OK;
    }

    STDMETHODIMP ExecuteCommand(GUID command, INT32) noexcept override
    {
        executed.push_back(command.Data1);
        return S_OK;
    }

    STDMETHODIMP FilterCommand(const MenuItemRecord* record, FilterAction* action, GUID* replacement) noexcept override
    {
        const unsigned long command = record->command.guid.Data1;
        *action = command == 1 ? FilterAction::Remove : FilterAction::Replace;
        *replacement = {10 * command};
        return command <= 3 ? S_OK : S_FALSE;
    }

    STDMETHODIMP GetItemObject(IUnknown**) noexcept override { return E_NOTIMPL; }

    STDMETHODIMP EnumPlugins(IEnumUnknown** plugins) noexcept override
    {
        *plugins = EnumerateObjects(m_plugins).Detach();
        return S_OK;
    }

    std::vector<unsigned long> executed;

private:
    std::vector<Offer> m_offers;
    Objects m_plugins;
};

TEST(HostMenu, OrdersEntriesFillsSubmenusAndDropsIdleSeparators)
{
    const auto item = CreateComObject<OfferingItem>(std::vector<Offer>{Separator(90),
                                                                       {L"Last", 4, 10},
                                                                       Separator(5),
                                                                       {L"&Help", 5, 20, MenuItemStyle::Submenu},
                                                                       {L"Q && A", 6, 99, MenuItemStyle::Command, 5},
                                                                       {L"First", 7, 50},
                                                                       Separator(40),
                                                                       Separator(30)});

    const Menu menu = ReadMenu(Query<IUnknown>(item).Get(), MenuKind::Popup);

    EXPECT_THAT(MenuToLines(menu), ElementsAre(L"First", L"Help", L"  Q & A", L"Last"));
    EXPECT_EQ(menu.size(), 4U);
    EXPECT_EQ(menu[1].style, MenuItemStyle::Separator);
}

TEST(HostMenu, PassesOnlyThePluginsEntriesThroughTheItemsFilter)
{
    const auto plugin = CreateComObject<OfferingItem>(
        std::vector<Offer>{{L"Removed", 1}, {L"Doubled", 2}, {L"Replaced", 3}, {L"Kept...", 4}});
    const auto item = CreateComObject<OfferingItem>(std::vector<Offer>{{L"Own", 1}, {L"Refresh", 20}},
                                                    Objects{Query<IUnknown>(plugin)});

    const Menu menu = ReadMenu(Query<IUnknown>(item).Get(), MenuKind::Popup);
    ASSERT_THAT(MenuToLines(menu), ElementsAre(L"Own", L"Refresh", L"Replaced", L"Kept..."));

    FindMenuEntry(menu, L"Replaced")->Execute();
    FindMenuEntry(menu, L"kept")->Execute();
    EXPECT_THAT(item->executed, ElementsAre(30U));
    EXPECT_THAT(plugin->executed, ElementsAre(4U));
}

} // namespace
