/*
 * Tests how a category lists its children, both by the plain query and by the asynchronous one,
 * which may leave the rest to a background job. A test opens the module on a store described in
 * JSON, asks a category through List or ListAsync, and then checks the names, the recorded calls
 * and the events. Calls().Fail makes a call fail, and Hold stops it until Release, so that a test
 * can look at the state in between. WaitUntilIdle must come before checks on what a job has done.
 */
#include "qz/pkw/guid.h"
#include "sdk/command_ids.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

constexpr char Experts[] = "Store.RunResourceExpertsForObjects";
constexpr char OldExperts[] = "Store.RunResourceExperts";

class CategoryChildren : public CategoryTest
{
protected:
    // Late starts undiscovered, so whether it is listed tells whether discovery has happened.
    void OpenSoftware()
    {
        OpenAllCategories(R"({"store": {"objects": [{"category": "software", "name": "Known"},
                                                    {"category": "software", "name": "Late", "undiscovered": true}]}})");
    }

    static bool IsLoading(const standin::NodePtr& category)
    {
        // The result of the query is not looked at, so the preset value makes a failed one read as
        // not loading.
        BOOL loading = FALSE;
        Query<IzxItemUI5>(category)->IsLoadingChildren(&loading);
        return loading;
    }

    static Lines ExpertJobs() { return Calls().Arguments({"Host.QueueJob", L"RunResourceExperts"}); }
};

TEST_F(CategoryChildren, TheTreeShowsTheDisplayedTopLevelObjectsOfEachCategory)
{
    // The categories are supported in another order than the tree shows them. Table must appear
    // under its parent and not beside it, Hidden not at all, and the IVI category although it has
    // no objects. Found and Driver have to be discovered first.
    Start(R"({"categories": {"supported": ["scales", "software", "ivi"]}, "store": {"objects": [
        {"category": "scales", "name": "Pressure", "children": [{"category": "scales", "name": "Table"}]},
        {"category": "scales", "name": "Hidden", "attributes": {"0x5AC00009": {"i32": 0}}},
        {"category": "scales", "name": "Found", "undiscovered": true},
        {"category": "software", "name": "Driver", "undiscovered": true}]}})");

    EXPECT_EQ(TreeText(), L"Configuration Tree\n"
                          L"  My System\n"
                          L"    IVI Instruments\n"
                          L"    Scales\n"
                          L"      Pressure\n"
                          L"        Table\n"
                          L"      Found\n"
                          L"    Software\n"
                          L"      Driver\n");
}

TEST_F(CategoryChildren, ListsAreWholeAroundTheEndOfABatch)
{
    OpenAllCategories();
    const standin::NodePtr scales = Category(CategoryId::Scales);
    Lines expected;
    // Lists 0 to 21 objects, one more each time, so that a batch that ends exactly at, just before
    // or just after the last object is met on the way, for sizes up to 20.
    while (expected.size() <= 21)
    {
        const Listing listing = List(scales);
        EXPECT_HRESULT_SUCCEEDED(listing.result);
        EXPECT_THAT(listing.names, UnorderedElementsAreArray(expected));

        expected.push_back(std::to_wstring(expected.size()));
        // Put works outside the transaction, so the next listing must find the object without a
        // commit or a refresh.
        Store().Put({.id = qz::pkw::Guid::Create(),
                     .classId = StoreClass::Scale,
                     .attributes = {
                         {StoreAttr::Name, expected.back()}, {StoreAttr::IsDisplayed, 1}, {StoreAttr::IsTopLevel, 1}}});
    }
    // All 22 listings share one query, which therefore has to start anew each time.
    EXPECT_EQ(Calls().Count("Store.CreateObjectQuery"), 1U);
}

TEST_F(CategoryChildren, ExpertsRunOnceUntilARefreshAndMayFail)
{
    OpenAllCategories(R"({"store": {"objects": [{"category": "scales", "name": "Pressure"}]}})");
    const standin::NodePtr scales = Category(CategoryId::Scales);
    Calls().Fail(Experts);

    // This category refuses the asynchronous query, and the plain one has to do the work.
    EXPECT_EQ(ListAsync(scales).result, E_NOTIMPL);
    EXPECT_THAT(List(scales).names, ElementsAre(L"Pressure"));
    List(scales);
    // A single entry after two listings shows that the failed run is not tried again before a
    // refresh.
    EXPECT_THAT(Calls().Arguments(Experts), ElementsAre(L"{27C2E54F-C830-4EF8-814D-A8BE8E76F89B}"));

    Send(scales, HostEvent::Refresh);
    List(scales);
    EXPECT_EQ(Calls().Count(Experts), 2U);
    // The failure must not reach the user as a prompt.
    EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(CategoryChildren, AQueryThatCouldNotBeMadeWholeIsMadeAgain)
{
    OpenAllCategories(R"({"store": {"objects": [{"category": "scales", "name": "Pressure"},
        {"category": "scales", "name": "Hidden", "attributes": {"0x5AC00009": {"i32": 0}}}]}})");
    const standin::NodePtr scales = Category(CategoryId::Scales);
    // The query breaks off once before it exists and once while its conditions are being added.
    for (const char* call : {"Store.CreateObjectQuery", "StoreObject.AddCondition"})
    {
        Calls().Fail(call, E_OUTOFMEMORY, 1);
        EXPECT_EQ(List(scales).result, E_OUTOFMEMORY) << call;
        Send(scales, HostEvent::Refresh);
    }
    // Hidden would be listed here if a query without its conditions had been kept.
    EXPECT_THAT(List(scales).names, ElementsAre(L"Pressure"));
}

TEST_F(CategoryChildren, LocalOldExpertsWaitForARefreshAndRunOnlyWhenTheStoreWantsThem)
{
    // Each case pairs an expert state with the number of runs expected after a refresh.
    const std::pair<std::string, std::size_t> cases[] = {{"3", 1}, {"2", 0}};
    for (const auto& [state, runs] : cases)
    {
        OpenAllCategories(R"({"store": {"expertState": )" + state + "}}");
        List(Category(CategoryId::Software));
        List(Category(CategoryId::Software));
        EXPECT_EQ(Calls().Count(OldExperts), 0U);

        // The refresh goes to Scales, but the run shows up when Software is listed: listing Scales
        // must not use it up.
        Send(Category(CategoryId::Scales), HostEvent::Refresh);
        List(Category(CategoryId::Scales));
        EXPECT_EQ(Calls().Count(OldExperts), 0U);
        List(Category(CategoryId::Software));
        // The second listing shows that one refresh gives no more than one run.
        List(Category(CategoryId::Software));
        EXPECT_EQ(Calls().Count(OldExperts), runs) << state;
        // The next case needs a module that starts afresh with its own store.
        Exit();
    }
}

TEST_F(CategoryChildren, TheJobFindsTheRestWhileTheCategoryIsLoading)
{
    OpenSoftware();
    const standin::NodePtr software = Category(CategoryId::Software);
    // Holding the experts stops the job half-way, so the loading state can be checked without a
    // race.
    Calls().Hold(Experts);

    EXPECT_THAT(ListAsync(software).names, ElementsAre(L"Known"));
    Send(software, HostEvent::Expanded);
    EXPECT_TRUE(IsLoading(software));
    EXPECT_THAT(MenuOf(software), Contains(L"Create New... (disabled)"));
    // The command answers S_OK even while it is disabled; that nothing was created shows in the
    // count of host calls.
    EXPECT_EQ(software->ItemUI()->ExecuteCommand(CommandGuid::CreateNew, 0), S_OK);
    EXPECT_EQ(Calls().Count("Host.CreateNewObject"), 0U);

    Calls().Release(Experts);
    WaitUntilIdle();
    EXPECT_FALSE(IsLoading(software));
    EXPECT_THAT(MenuOf(software), Contains(L"Create New..."));
    EXPECT_THAT(ListAsync(software).names, ElementsAre(L"Known", L"Late"));
    // The second asynchronous listing must not queue another job.
    EXPECT_THAT(ExpertJobs(), ElementsAre(L"zxcat:RunResourceExperts item=Software"));
    EXPECT_THAT(EventsOf(software), ElementsAre(0x2000, 0x4800));
}

// No Expanded event is sent here, unlike in the test before, so the job must not depend on it. A
// failed run has to end with the same events as a good one, or the category would seem to load for
// ever.
TEST_F(CategoryChildren, TheJobStartsByItselfAndEndsTheLoadingWhenItFails)
{
    OpenSoftware();
    const standin::NodePtr software = Category(CategoryId::Software);
    Calls().Fail(Experts);

    ListAsync(software);
    WaitUntilIdle();
    EXPECT_EQ(Calls().Count(Experts), 1U);
    EXPECT_FALSE(IsLoading(software));
    EXPECT_THAT(EventsOf(software), ElementsAre(0x2000, 0x4800));
}

TEST_F(CategoryChildren, ARefusedJobEndsTheLoading)
{
    OpenSoftware();
    const standin::NodePtr software = Category(CategoryId::Software);
    // The job never gets into the queue, so the listing itself has to end the loading. What is
    // already known is still listed, and the closing event is 0x4000 instead of 0x4800.
    FailQueueJob(1, L"RunResourceExperts");

    EXPECT_THAT(ListAsync(software).names, ElementsAre(L"Known"));
    EXPECT_FALSE(IsLoading(software));
    EXPECT_THAT(EventsOf(software), ElementsAre(0x2000, 0x4000));
}

TEST_F(CategoryChildren, TheJobKeepsACategoryThatTheHostHasDropped)
{
    const standin::CallPattern job{"Host.RunJob", L"RunResourceExperts"};
    OpenSoftware();
    Calls().Hold(job);
    // The category is not kept in a local variable, because that reference would hold the node
    // alive and hide whether the job does.
    ListAsync(Category(CategoryId::Software));
    Send(Category(CategoryId::Software), HostEvent::Expanded);

    // Counted after the job is queued, so its reference is already in place. The count must hold
    // through Remove and fall by one when the job is done.
    const std::size_t alive = standin::ItemNode::LiveCount();
    Host().Items().Remove(CQZIM(ItemType::Category, CategoryId::Software));
    EXPECT_EQ(standin::ItemNode::LiveCount(), alive);

    Calls().Release(job);
    WaitUntilIdle();
    EXPECT_EQ(Calls().Count(Experts), 1U);
    EXPECT_EQ(standin::ItemNode::LiveCount(), alive - 1);
}

TEST_F(CategoryChildren, AJobThatMeetsTheExitLeavesTheStoreAlone)
{
    const standin::CallPattern job{"Host.RunJob", L"RunResourceExperts"};
    OpenSoftware();
    Calls().Hold(job);
    ListAsync(Category(CategoryId::Software));

    // The exit begins while the job is still held, so the job finds it under way when it runs.
    Host().PrepareExit();
    Calls().Release(job);
    WaitUntilIdle();
    EXPECT_EQ(Calls().Count(Experts), 0U);
    // Skipping the experts must still end the loading.
    EXPECT_FALSE(IsLoading(Category(CategoryId::Software)));
}

} // namespace
