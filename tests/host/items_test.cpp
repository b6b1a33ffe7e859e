#include "qz/pkw/scope_exit.h"
#include "sdk/device_item.h"
#include "standins/host/core/help_topic.h"
#include "tests/support/host/host_test.h"

#include <future>

using namespace standin;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

class HostItems : public zx::test::HostTest
{
protected:
    void StartWithDevice()
    {
        Start(R"({"devices": [{"expert": "sim", "id": "a", "attributes": {"0x1006000": "Input"}}]})",
              {{L"a.binding.xml", R"(<binding sysexpert="sim"/>)"}, {L"a.def.xml", "<item/>"}});
    }
};

TEST_F(HostItems, LeavingUnsavedChangesAsksAndCancelStays)
{
    StartWithDevice();
    const NodePtr device = Select(L"Input");
    Query<IzxUixmlItem>(device)->SetUnsavedChangeCount(1);

    Answer(L"Cancel");
    EXPECT_FALSE(Host().Selected().Select(Item(L"My System")));
    EXPECT_TRUE(Host().Selected().Item() == device);
    EXPECT_THAT(ViewMessages(MessageName::ViewRevert), testing::IsEmpty());

    Answer(L"No");
    EXPECT_TRUE(Host().Selected().Select(Item(L"My System")));
    EXPECT_THAT(ViewMessages(MessageName::ViewRevert), testing::SizeIs(1));
}

TEST_F(HostItems, ACopiedItemStaysOnTheClipboardWithItsOwnFormatsAfterTheModuleHasGone)
{
    StartWithDevice();
    const std::wstring name = Item(L"Input")->Name();
    Host().Copy(*Item(L"Input"));
    Exit();

    EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(ClipboardFormatName::ItemQZIM)));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const qz::pkw::ScopeExit close([] { ::CloseClipboard(); });
    EXPECT_STREQ(static_cast<const wchar_t*>(::GlobalLock(::GetClipboardData(CF_UNICODETEXT))), name.c_str());
}

TEST_F(HostItems, AnItemWithoutAHelpPageGetsItsNearestAncestors)
{
    StartWithDevice();

    EXPECT_THAT(
        FindHelpAddress(Host().Tree().Find(Item(L"Input").Get())),
        testing::AllOf(testing::StartsWith(L"mk:@MSITStore:"), testing::EndsWith(L"::/category/ZvxHello.html")));
}

TEST_F(HostItems, TheSelectionMovesToTheParentOfAnItemThatGoes)
{
    StartWithDevice();
    Select(L"Input");

    Framework().Unplug({L"sim", L"a"});
    PumpUntil([&] { return !HasItem(L"Input"); });

    EXPECT_EQ(Host().Selected().Item()->Name(), L"Devices and Interfaces");
}

TEST_F(HostItems, ARemoteSystemsDocumentsAreServedOnThePortThatItsNameGives)
{
    Start(R"({"remote": [{"name": "http://127.0.0.2:8080", "documents": "target",
                          "devices": [{"expert": "sim", "id": "a", "attributes": {"0x1006000": "Input"}}]}]})",
          {{L"target/a.binding.xml", R"(<binding sysexpert="sim"/>)"}, {L"target/a.def.xml", "<item/>"}});

    EXPECT_TRUE(HasItem(L"Input")) << "a device is listed only when its documents were found";
}

TEST_F(HostItems, ThreadsThatAskForAnItemAtOnceGetTheSameOneWithoutTheUiThread)
{
    Install(R"({"categories": {"supported": ["scales"]}})");
    std::atomic<int> creations = 0;
    std::promise<void> creating;
    std::promise<void> proceed;
    Host().Items().AddServiceSource([&](ItemNode&) {
        if (++creations == 1)
        {
            creating.set_value();
            proceed.get_future().wait();
        }
        return nullptr;
    });
    StartModule();

    const auto ask = [&] { return Category(CategoryId::Scales); };
    auto first = std::async(std::launch::async, ask);
    creating.get_future().wait();
    auto second = std::async(std::launch::async, ask);
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << "it is not bound yet";
    proceed.set_value();

    const NodePtr node = first.get();
    EXPECT_TRUE(node && node == second.get());
    EXPECT_EQ(creations, 1);
}

TEST_F(HostItems, AStoreObjectThatHoldsItsOwnerEndsItsBranch)
{
    Start(R"({"store": {"objects": [
        {"category": "scales", "name": "Outer", "id": "{00000001-0000-0000-0000-000000000000}", "children": [
            {"name": "Inner", "attributes": {"0xEEC0000C": {"refs": ["{00000001-0000-0000-0000-000000000000}"]}}}]}]}})");

    EXPECT_EQ(Host().Tree().ToText(Host().Tree().Find(Item(L"Scales").Get())), L"Scales\n  Outer\n    Inner\n");
}

TEST_F(HostItems, TheReportTaskWritesEveryItemWithItsTextsEscaped)
{
    Start(R"({"store": {"objects": [{"category": "software", "name": "Treiber <Ü>", "version": "1&2"}]}})");
    const TempFolder folder;

    Answer(folder.Path(L"report.html").Data());
    Do(Item(L"My System"), L"Create Report");

    const std::string page = folder.Read(L"report.html");
    EXPECT_THAT(page, HasSubstr("<h2>My System</h2>"));
    EXPECT_THAT(page, HasSubstr("<td>Treiber &lt;Ü&gt;</td><td>1&amp;2</td>"));
    EXPECT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"was written")));
}

TEST_F(HostItems, ARealDialogIsAnsweredFromTheQueueAndCancelledWithoutAnAnswer)
{
    const auto ask = [&](UINT type) { return ::MessageBoxW(Front().MainWindow(), L"Sure?", L"Test", type); };

    Answer(L"yes");
    EXPECT_EQ(ask(MB_OK), IDOK) << "a box with nothing to choose leaves the answer to the next";
    EXPECT_EQ(ask(MB_YESNO), IDYES);
    EXPECT_EQ(ask(MB_YESNO), IDNO);
    EXPECT_EQ(ask(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_THAT(PromptTexts(), testing::AllOf(testing::SizeIs(4), testing::Each(L"Sure?")));
}

} // namespace
