/*
 * Checks what the user is asked when a device is deleted, which calls then reach the framework,
 * and what is left in the tree. Answers are queued first, the deletion runs, and the recorded
 * prompts and calls are compared afterwards. The calls also show the difference between an
 * interactive deletion, which first sends -1, and a silent one, which sends 0 straight away.
 */
#include "tests/support/host/device_item_fixture.h"

using namespace testing;
using namespace zx::test;

namespace
{

class DeviceDelete : public DeviceItemTest
{
protected:
    // Adds a second device and names it by its id in the first one's "dependents", so that
    // deleting the first raises the question of what becomes of the other.
    void StartWithDependent()
    {
        StartDevice({.keys = R"("dependents": ["probe"])",
                     .otherDevices = R"({"expert": "sim", "id": "probe", "attributes": {"0x1006000": "Probe"}})"});
    }

    static Lines Deletes() { return Calls().Arguments("Framework.DeleteItem"); }
};

} // namespace

TEST_F(DeviceDelete, AsksFirstAndTakesTheDeviceOutOfTheTree)
{
    OpenDevice();
    Answer(L"No");
    Do(Device(), L"Delete");
    EXPECT_EQ(Prompts().at(0).caption, L"Delete - Voltage Input \"Dev1\"");
    EXPECT_TRUE(Framework().Device(Adc()));

    // The pointer is kept because Device() has nothing to find once the item has left the tree.
    const standin::NodePtr device = Device();
    Answer(L"Yes");
    Do(device, L"Delete");
    // One prompt for each attempt: a deletion that succeeds without a detail to tell adds no
    // message.
    EXPECT_THAT(Prompts(), SizeIs(2));
    EXPECT_FALSE(Framework().Device(Adc()));
    EXPECT_FALSE(HasItem(L"Voltage Input"));

    // The host's view may still hold the item.
    BSTR xml = nullptr;
    // The item object outlives its device, so calls on it must fail or do nothing in an orderly
    // way.
    EXPECT_EQ(Query<IzxUixmlItem>(device)->GetDefinitionXml(&xml), E_ABORT);
    EXPECT_EQ(Query<IzxcDataViewCarrier>(device)->NotifyDataChanged(), S_FALSE);
}

TEST_F(DeviceDelete, LeavesDependentsUnlessToldOtherwise)
{
    StartWithDependent();
    Answer(L"Cancel");
    Do(Device(), L"Delete");
    Answer(L"OK");
    Do(Device(), L"Delete");
    // The cancelled attempt leaves one record, and the confirmed one leaves two.
    EXPECT_THAT(Deletes(), ElementsAre(L"//localhost/sim/adc -1", L"//localhost/sim/adc -1", L"//localhost/sim/adc 2"));
    EXPECT_THAT(Children(L"Devices and Interfaces"), ElementsAre(L"Probe \"probe\""));
}

TEST_F(DeviceDelete, TakesDependentsAlong)
{
    StartWithDependent();
    Answer(L"Delete the associated");
    Do(Device(), L"Delete");
    EXPECT_THAT(Children(L"Devices and Interfaces"), IsEmpty());
}

TEST_F(DeviceDelete, TellsOfAFailureAndOfADetail)
{
    StartDevice({.keys = R"("details": {"delete": "Unplug it now."})"});
    // The last argument limits the failure to one call. It strikes the first request, before a
    // question is asked, so no answer is queued.
    Calls().Fail("Framework.DeleteItem", E_FAIL, 1);
    Do(Device(), L"Delete");

    // Only a call whose arguments contain " 0" fails. The opening request with -1 passes, the user
    // is asked, and the failure comes after Yes.
    Calls().Fail({"Framework.DeleteItem", L" 0"}, E_FAIL, 1, L"It is in use.");
    Answer(L"Yes");
    Do(Device(), L"Delete");

    Answer(L"Yes");
    Do(Device(), L"Delete");
    // Five prompts from three attempts: one message, then question and message twice. The
    // wildcards are the two questions.
    EXPECT_THAT(PromptTexts(),
                ElementsAre(L"Failed to delete the item Voltage Input \"Dev1\".", _,
                            L"Failed to delete the item Voltage Input \"Dev1\".\n\nIt is in use.", _,
                            L"The item Voltage Input \"Dev1\" was successfully deleted.\n\nUnplug it now."));
}

TEST_F(DeviceDelete, ReachesTheFrameworkAlsoWithoutADefinition)
{
    StartDevice({.definition = "<unclosed>"});
    Answer(L"Yes");
    // The broken definition leaves the menu empty, so the deletion goes through the host and not
    // through a menu command.
    EXPECT_EQ(Host().Delete(*Device()), S_OK);
    EXPECT_FALSE(Framework().Device(Adc()));
}

TEST_F(DeviceDelete, SaysNothingWhenSilent)
{
    StartWithDependent();
    Calls().Fail("Framework.DeleteItem", E_FAIL, 1);
    EXPECT_EQ(Device()->ItemUI()->Delete(TRUE), E_FAIL);
    EXPECT_EQ(Device()->ItemUI()->Delete(TRUE), S_OK);
    // Both attempts went out with 0, and neither was preceded by -1 although there is a dependent
    // to ask about.
    EXPECT_EQ(Deletes(), Lines(2, L"//localhost/sim/adc 0"));
    EXPECT_THAT(Prompts(), IsEmpty());
}
