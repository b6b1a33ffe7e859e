#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/item_ids.h"
#include "tests/support/host/device_item_fixture.h"
#include "tests/support/host/device_plugin.h"

using namespace testing;
using namespace zx::test;

namespace
{

class DevicePlugins : public DeviceItemTest
{
protected:
    // A second expert sees the device too, and the device takes neither a rename nor a delete itself.
    void StartWithPlugins(std::initializer_list<DevicePlugin> plugins)
    {
        InstallDevice({.attributes = R"("0x1007000": "42")",
                       .otherDevices = R"({"expert": "aux", "id": "x", "attributes": {"0x1007000": "42"}})"});
        Framework().Change(Adc(), {{attr::CanRename, false}, {attr::CanDelete, false}}, standin::Announce::No);
        for (const DevicePlugin& plugin : plugins)
            m_plugins.push_back(AddDevicePlugin(Host(), plugin));
        Launch();
    }

    HRESULT Delete()
    {
        const HRESULT result = Device()->ItemUI()->Delete(FALSE);
        WaitUntilIdle();
        return result;
    }

    std::vector<std::shared_ptr<DevicePlugin>> m_plugins;
};

} // namespace

TEST_F(DevicePlugins, OfTheFirstExpertAnswersForNameIconAndHelp)
{
    StartWithPlugins({{.expert = L"aux", .userName = L"Wrong"},
                      {.expert = L"sim", .icon = SharedIcon::Sensor, .userName = L"Own", .helpPath = L"sim.chm"}});
    BstrHolder text;
    EXPECT_EQ(DeviceAs<IzxItemUI3>()->GetInitialRenameName(text.Put()), S_OK);
    EXPECT_EQ(text.View(), L"Own");
    EXPECT_EQ(Rename(Device(), L"Bench"), S_OK);
    EXPECT_THAT(Calls().Arguments("Plugin.SetName"), ElementsAre(L"sim Bench"));

    UINT32 context = 0;
    EXPECT_EQ(Device()->ItemUI()->GetHelpInfo(HelpType::Overview, text.Put(), &context), S_OK);
    EXPECT_EQ(text.View(), L"sim.chm");

    // The item's own overlay wins, and its own icon stands in when the plug-in has none.
    Change({{attr::Status, DeviceStatus::WarningBits}});
    EXPECT_EQ(Icon(IconKind::Normal), standin::LoadSharedIcon(SharedIcon::Sensor));
    EXPECT_EQ(Icon(IconKind::NormalOverlay), standin::LoadSharedIcon(SharedIcon::WarningOverlay));
    m_plugins[1]->icon.reset();
    EXPECT_EQ(Icon(IconKind::Normal), standin::LoadSharedIcon(SharedIcon::Device));
}

TEST_F(DevicePlugins, WithATableModelGiveTheDeviceATableView)
{
    StartWithPlugins({{.expert = L"sim"}});
    m_plugins[0]->extension = Query<IzxTableViewModel>(Category(CategoryId::NetworkDevices));
    Select(L"Voltage Input");
    const auto views = Host().Selected().Views();
    EXPECT_THAT(std::vector(views.begin(), views.end()),
                ElementsAre(Field(&standin::ItemView::kind, ViewGuid::Table),
                            Field(&standin::ItemView::kind, ViewGuid::Settings)));
    m_plugins[0]->extension.Reset();
}

TEST_F(DevicePlugins, DeleteInTheOrderOfTheExpertsAndSilentlyAfterTheFirstThatDoes)
{
    StartWithPlugins(
        {{.expert = L"other", .deleteResult = E_FAIL}, {.expert = L"aux", .deleteResult = S_OK}, {.expert = L"sim"}});
    EXPECT_EQ(Delete(), S_OK);
    EXPECT_THAT(Calls().Arguments("Plugin.Delete"), ElementsAre(L"sim 0", L"aux 0", L"other 1"));
    EXPECT_EQ(Calls().Count("Host.ItemRemoved"), 1U);
}

TEST_F(DevicePlugins, KeepTheDeviceWhenOneRefusesButNotWhenNoneHandlesIt)
{
    StartWithPlugins({{.expert = L"sim", .deleteResult = S_FALSE}, {.expert = L"aux"}});
    EXPECT_EQ(Delete(), S_FALSE);
    EXPECT_THAT(Calls().Arguments("Plugin.Delete"), ElementsAre(L"sim 0"));

    m_plugins[0]->deleteResult = E_NOTIMPL;
    EXPECT_EQ(Delete(), S_OK);
    EXPECT_FALSE(HasItem(L"Voltage Input"));
}

TEST_F(DevicePlugins, AreAskedOnceEachWhenAnExpertIsListedTwice)
{
    StartWithPlugins({{.expert = L"sim"}});
    DeviceAs<ISysItem>()->SetStringProperty(attr::ExpertName + 1, L"sim");
    EXPECT_EQ(Delete(), S_OK);
    EXPECT_THAT(Calls().Arguments("Plugin.Delete"), ElementsAre(L"sim 0"));
}
