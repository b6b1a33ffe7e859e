#include "tests/support/host/host_test.h"

#include <future>

using namespace standin;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

class HostItems : public zx::test::HostTest
{
};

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
