/*
 * Checks when devices that share a user name get the duplicate-name warning, and how a rename runs
 * through its questions to a new item key. NameConflict builds devices that can be renamed and
 * reads the warning back from the definition XML of each listed item. ManagerRename builds on it
 * and calls the manager's RenameItem, with queued answers in place of a user. Answers have to be
 * queued before the rename that consumes them, and the recorded framework calls then show which
 * attempts were made.
 */
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/device_item.h"
#include "sdk/result_codes.h"
#include "tests/devices/manager/manager_test.h"

#include <thread>

using namespace zx::test;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{

class NameConflict : public ManagerTest
{
protected:
    // Its product name is its id.
    static DeviceDescription Named(const std::wstring& id, std::wstring name, Attributes attributes = {},
                                   std::wstring expert = L"sim")
    {
        // Insert keeps an entry that is already there, so the caller's attributes win over these
        // defaults: CanRename stays false for the fixed devices below, and ManagerRename keeps
        // "Meter" as its display name.
        attributes.insert({{attr::DisplayName, id}, {attr::UserName, std::move(name)}, {attr::CanRename, true}});
        return Device(id, std::move(attributes), std::move(expert));
    }

    // The ids of the devices whose settings carry the warning.
    Lines Marked()
    {
        WaitUntilIdle();
        Lines ids;
        // An item reads as its display name, followed by a blank and the quoted user name where
        // the two differ. Cutting at the first blank turns case1 "Dev1" into case1, so the ids
        // used here must not contain blanks.
        for (const std::wstring& name : Children(Devices()))
        {
            BstrHolder xml;
            EXPECT_EQ(Query<IzxUixmlItem>(Item(name))->GetDefinitionXml(xml.Put()), S_OK);
            // The whole ending is compared, so the warning must be the last item of the
            // definitions and match word for word; a changed text would make the device count as
            // unmarked.
            if (xml.View().ends_with(LR"(<item><group id="settings"><message id="wdr_nameconflict" severity="warning">)"
                                     L"The device name is not unique within the system.</message></group></item>"
                                     L"</definitions>"))
                ids.push_back(name.substr(0, name.find(L' ')));
        }
        return ids;
    }
};

TEST_F(NameConflict, MarksOnlyTheDevicesThatMustNotShareTheirName)
{
    const Attributes fixed{{attr::CanRename, false}};
    // Names are compared without regard to case, hence case1 and case2. The other pairs each have
    // a reason to go unmarked: a check mode of None, names that cannot be changed, an alias that
    // names the twin, or a twin that is not in the tree. Strict overrides the alias, so strict1
    // and strict2 are marked all the same.
    StartWith({
        Named(L"case1", L"Dev1"),
        Named(L"case2", L"dev1"),
        Named(L"exempt", L"Dev1", {{attr::NameCheckMode, NameCheck::None}}),
        Named(L"fixed1", L"Dev2", fixed),
        Named(L"fixed2", L"Dev2", fixed),
        Named(L"aliased", L"Dev3", {{attr::Alias, L"alias"s}}),
        Named(L"alias", L"Dev3", {}, L"corvane"),
        Named(L"strict1", L"Dev4", {{attr::Alias, L"strict2"s}, {attr::NameCheckMode, NameCheck::Strict}}),
        Named(L"strict2", L"Dev4", {{attr::NameCheckMode, NameCheck::Strict}}, L"corvane"),
        Named(L"listed", L"Dev5"),
        Named(L"hidden", L"Dev5", {{Undescribed, true}}),
    });
    EXPECT_THAT(Marked(), UnorderedElementsAre(L"case1", L"case2", L"strict1", L"strict2"));

    // Three devices are now called Dev3. The alias excuses aliased and alias from each other but
    // not from case2, so all three are marked. Then case1 shares its name with the exempt device
    // alone, and strict1 has lost its twin.
    Framework().Change({L"sim", L"case2"}, {{attr::UserName, L"Dev3"s}});
    Framework().Unplug({L"corvane", L"strict2"});
    EXPECT_THAT(Marked(), UnorderedElementsAre(L"case2", L"aliased", L"alias"));
}

TEST_F(NameConflict, OutlastsTheExpertThatADeviceIsShownBy)
{
    const Attributes twice{{attr::SerialNumber, L"5E71"s}};
    // The equal serial numbers make one device of the two sightings of a, so its conflict is with
    // b and not with itself.
    StartWith({Named(L"a", L"Dev1", twice), Named(L"a", L"Dev1", twice, L"usb"), Named(L"b", L"Dev1")});

    ClearRecords();
    Framework().Unplug({L"sim", L"a"});
    EXPECT_THAT(Marked(), UnorderedElementsAre(L"a", L"b"));
    // The host hears of one removal, yet a is listed and marked afterwards, because usb goes on
    // reporting it.
    EXPECT_EQ(Calls().Count("Host.ItemRemoved"), 1U);
}

class ManagerRename : public NameConflict
{
protected:
    void SetUp() override
    {
        DeviceDescription device = Named(L"Dev1", L"Dev1", {{attr::DisplayName, L"Meter"s}});
        // With the id as its name, a rename changes the id inside the item key as well. The
        // reference set next is what leads to the question about updating resources.
        device.idIsName = true;
        device.referencedAs = L"Dev1";
        StartWith({device, Named(L"other", L"Taken")});
        m_key = Item(L"Meter")->Id().instance;
    }

    HRESULT RenameTo(const wchar_t* name)
    {
        // Without this, the flags and prompts of an earlier rename in the same test would be
        // counted again.
        ClearRecords();
        return Manager()->RenameItem(m_key, BstrHolder(name).Get(), m_newKey.Put());
    }

    // The flags of each attempt.
    static std::wstring FlagsPassed()
    {
        std::wstring flags;
        // The flags are taken from the last character of the recorded arguments, which works as
        // long as they have a single digit.
        for (const std::wstring& arguments : Calls().Arguments("Framework.Rename"))
            flags += arguments.back();
        return flags;
    }

    GUID m_key{};
    BstrHolder m_newKey;
};

TEST_F(ManagerRename, AsksEachQuestionOnceAndStopsWhenTheUserDeclines)
{
    Answer(L"No");
    EXPECT_EQ(RenameTo(L"Taken"), SysResult::Cancelled);
    EXPECT_EQ(FlagsPassed(), L"0");

    // Free is not in use, so the one question asked is about the references. Cancel there ends the
    // rename, and no new key is handed out.
    Answer(L"Cancel");
    EXPECT_EQ(RenameTo(L"Free"), SysResult::Cancelled);
    EXPECT_FALSE(m_newKey);

    Answer(L"Yes");
    Answer(L"Yes");
    EXPECT_EQ(RenameTo(L"Taken"), S_OK);
    // Each answer goes into the flags of the next attempt, so no question comes back: 0 at first,
    // 1 after Yes to the name in use, 7 after Yes to the references.
    EXPECT_EQ(FlagsPassed(), L"017");
    EXPECT_THAT(PromptTexts(),
                ElementsAre(L"The name you specified is in use. Would you like to rename the device anyway?",
                            L"There are resources that reference this device's name. Do you want to "
                            L"update these resources to use the new name?"));
    EXPECT_THAT(Marked(), UnorderedElementsAre(L"Meter", L"other"));
}

TEST_F(ManagerRename, KeepsTheDeviceUnderItsNewItemKey)
{
    // No to the references does not stop the rename, unlike Cancel. It goes on with flags 2 and
    // leaves the resources as they are.
    Answer(L"No");
    EXPECT_EQ(RenameTo(L"Free"), S_OK);
    EXPECT_EQ(FlagsPassed(), L"02");
    EXPECT_EQ(m_newKey.View(), L"//localhost/sim/Free");

    WaitUntilIdle();
    // This pass finds the device under its new id. It has to match the item that is already there,
    // otherwise the item would be removed and added again under another instance.
    RunPass();
    EXPECT_EQ(Item(L"Meter \"Free\"")->Id().instance, m_key);
    EXPECT_EQ(Calls().Count("Host.ItemRemoved"), 0U);
}

TEST_F(ManagerRename, WaitsForAPassThatNeedsTheUiThread)
{
    // Atomic, because a worker sets it while this thread polls it.
    std::atomic<bool> discovering = false;
    Calls().OnCall("Framework.FindItems", [&] {
        discovering = true;
        Host().Thread().Invoke([] {});
    });
    ASSERT_EQ(Manager()->RefreshAll(), S_OK);

    // No message is handled here, so the pass is still waiting for this thread when the rename begins.
    while (!discovering)
        std::this_thread::yield();
    Answer(L"No");
    // The pass is blocked in Invoke until this thread serves it. A rename that waited for the pass
    // without serving such calls would leave both waiting for each other.
    EXPECT_EQ(RenameTo(L"Free"), S_OK);
    WaitUntilIdle();
    // The callback refers to the local flag, so it is dropped before the flag goes out of scope,
    // and after the last pass that could call it.
    Calls().ReleaseAll();
}

} // namespace
