/*
 * Checks that the identities in the tree lead to the classes meant for them and that an item is
 * not made in a role it does not have. The fixture starts the linked module with one simulated
 * device and one remote system and loads the tree, which binds the items. The test then looks each
 * one up by its identity and casts the result.
 */
#include "categories/device_category.h"
#include "categories/network_device_category.h"
#include "categories/plain_categories.h"
#include "categories/quillet_category.h"
#include "categories/remote_systems_category.h"
#include "categories/root_category.h"
#include "categories/software_category.h"
#include "devices/item/device_ui.h"
#include "entry/configuration_tree.h"
#include "framework/module/module_state.h"
#include "tests/support/host/host_test.h"

// These look at the classes behind the interfaces, so the module is linked into the test.

using namespace zx::test;

namespace
{

// Has to equal the name of the remote system in SetUp, because the remote categories are
// identified by it.
constexpr wchar_t Target[] = L"http://127.0.0.2";

template <class T>
bool Is(CzxItemUI* item)
{
    // Null for an item that was not found, so a missing item fails the check instead of crashing.
    // A class derived from T passes too.
    return dynamic_cast<T*>(item) != nullptr;
}

class Registrations : public HostTest
{
protected:
    void SetUp() override
    {
        Install(R"({"devices": [{"expert": "sim", "id": "adc", "attributes": {"0x1006000": "Voltage Input"}}],
                    "remote": [{"name": "http://127.0.0.2", "documents": "target"}]})",
                {{L"any.binding.xml", "<binding sysexpert='sim'/>"},
                 {L"any.def.xml", "<item><group id='main'/></item>"},
                 {L"target/none.txt", ""}});
        Registry().SetDword(L"Software\\Qzarnel\\Zorvex", L"ShowAllCategories", 1);
        StartModule(zxGetProvider);
        // Needed before the look-ups, which find only items that are already bound.
        LoadTree();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        // The module's state stays in the process, so the event is cleared once the run has ended.
        GetShutdownEvent().Reset();
    }
};

} // namespace

TEST_F(Registrations, GiveEachItemItsClass)
{
    // Without a system the identity is a local one.
    const auto category = [](const GUID& id, const wchar_t* system = nullptr) {
        return CQZIM(ItemType::Category, id, system);
    };
    // The instances of Is share one signature, so plain function pointers can pair each identity
    // with its class.
    const std::pair<CQZIM, bool (*)(CzxItemUI*)> cases[] = {
        {{ItemType::ConfigurationTree, ItemId::ConfigurationTree}, Is<CzxConfigurationTree>},
        {category(CategoryId::Root), Is<CzxRootCategory>},
        {category(CategoryId::Data), Is<CzxDataCategory>},
        {category(CategoryId::Devices), Is<CzxDeviceCategory>},
        {category(CategoryId::Ivi), Is<CzxIVICategory>},
        {category(CategoryId::Scales), Is<CzxScaleCategory>},
        {category(CategoryId::Historical), Is<CzxHistoricalCategory>},
        {category(CategoryId::Software), Is<CzxSoftwareCategory>},
        {category(CategoryId::Quillet), Is<CzxQuilletCategory>},
        {category(CategoryId::RemoteDevices, Target), Is<CzxRemoteDeviceCategory>},
        {category(CategoryId::RemoteData, Target), Is<CzxRemoteDataCategory>},
        {category(CategoryId::RemoteScales, Target), Is<CzxRemoteScaleCategory>},
        {category(CategoryId::NetworkDevices), Is<CzxNetworkDeviceCategory>},
        {category(CategoryId::RemoteNetworkDevices, Target), Is<CzxNetworkDeviceCategory>},
        {Item(L"Voltage Input")->Id(), Is<CzxDeviceUI>},
        {category(CategoryId::RemoteSystems), Is<CRemoteSystemsSecondaryCategory>},
    };
    for (const auto& [item, hasItsClass] : cases)
    {
        SCOPED_TRACE(NarrowString(QZIMToString(item)).Data());
        // The returned pointer is a temporary that holds the object until the end of this
        // statement, long enough for the cast.
        EXPECT_TRUE(hasItsClass(CzxProvider::GetDefault()->FindBoundObject(item).Get()));

        // Each is made in one role only.
        const bool isSecondary = item.instance == CategoryId::RemoteSystems;
        CqzComPtr<IUnknown> itemUI;
        // The flag asks for the role the item does not have: 1 for RemoteSystems, 0 for the
        // others. S_FALSE is a success code, so it has to be compared exactly.
        EXPECT_EQ(
            Host().Provider().CreateItemUIEx(&item, &Host().Context(), isSecondary ? 1 : 0, nullptr, itemUI.Put()),
            S_FALSE);
        if (isSecondary)
        {
            // This call takes no role and must turn the secondary item down as well.
            EXPECT_EQ(Host().Provider().CreateItemUI(&item, nullptr, itemUI.Put()), S_FALSE);
        }
    }
}
