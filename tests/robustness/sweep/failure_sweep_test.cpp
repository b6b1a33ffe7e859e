// Runs each errand again and again, and fails its first step, then its second, and so on. A few steps of each are
// tried, unless ZXCAT_SWEEP names others; docs/building.md says how.

#include "tests/robustness/sweep/errands.h"
#include "tests/robustness/sweep/saboteur.h"

#include <cstdio>
#include <cstdlib>

using namespace zx::test;

namespace
{

constexpr std::size_t SampleSize = 3;

// Starting a host takes far longer than a run, but leaks show only when it exits.
constexpr std::size_t RunsPerHost = 25;

struct StepRange
{
    std::size_t first = 1;
    std::size_t last = SIZE_MAX;
    std::size_t stride = 1;
};

StepRange ChooseSteps(std::size_t count)
{
    const char* choice = std::getenv("ZXCAT_SWEEP");
    if (!choice)
    {
        const std::size_t stride = (count + SampleSize - 1) / SampleSize;
        return {.first = (stride + 1) / 2, .last = count, .stride = stride};
    }

    StepRange range;
    if (std::sscanf(choice, "%zu-%zu/%zu", &range.first, &range.last, &range.stride) == 1)
        range.last = range.first;
    return range;
}

// Without their cache they can be failed, and one that is freed does not look like a leak.
void TreatBstrsAsTaskMemory()
{
    const FARPROC setOaNoCache = ::GetProcAddress(::GetModuleHandleW(L"oleaut32.dll"), "SetOaNoCache");
    ASSERT_NE(setOaNoCache, nullptr);
    setOaNoCache();
}

class FailureSweep : public ErrandTest
{
public:
    FailureSweep(const Errand& errand, Sabotage kind) : m_errand(errand), m_kind(kind) {}

    void TestBody() override
    {
        TreatBstrsAsTaskMemory();

        const std::size_t count = CountSteps();
        std::printf("%zu steps\n", count);
        if (count == 0 || HasFailure())
            return;

        StepRange range = ChooseSteps(count);
        while (range.first <= range.last)
            RunInOneHost(range, count);
    }

private:
    // This run also fills the caches that last as long as the process, which are no leaks.
    std::size_t CountSteps()
    {
        TaskMemorySpy memory;
        (this->*m_errand.start)();
        const std::size_t count = RunOnce(0, memory);
        Finish();
        return count;
    }

    // Takes the steps that it has run off the range.
    void RunInOneHost(StepRange& range, std::size_t count)
    {
        SCOPED_TRACE("the host that began with step " + std::to_string(range.first));
        TaskMemorySpy memory;
        (this->*m_errand.start)();
        for (std::size_t runs = m_errand.prepare ? RunsPerHost : 1; runs != 0 && range.first <= range.last; --runs)
        {
            // A crash leaves no other trace of where the sweep was.
            std::printf("step %zu\n", range.first);
            std::fflush(stdout);

            // Threads make the count vary a little, so the end is the first run past it that misses its step.
            if (RunOnce(range.first, memory) < range.first && range.first > count)
                range.last = range.first;
            range.first += range.stride;
        }
        Finish();
        EXPECT_EQ(memory.LiveBlocks(), 0U);
    }

    // Answers how many steps the errand took.
    std::size_t RunOnce(std::size_t step, TaskMemorySpy& memory)
    {
        if (m_errand.prepare)
            (this->*m_errand.prepare)();
        ClearRecords();

        Saboteur saboteur(m_kind, step, memory);
        bool succeeded = false;
        HostCall([&] { succeeded = (this->*m_errand.run)(); });
        if (IsRunning())
            WaitUntilIdle();
        const std::size_t count = saboteur.Withdraw();

        SCOPED_TRACE("step " + std::to_string(step) + ' ' + saboteur.FailedCall());
        EXPECT_TRUE(succeeded || (step != 0 && step <= count)) << "it failed for no reason";
        CheckOutcome(succeeded);
        return count;
    }

    void CheckOutcome(bool succeeded)
    {
        if (succeeded)
        {
            EXPECT_TRUE(IsDone()) << "a failure was reported as a success";
        }
        else if (m_errand.isAtomic)
        {
            EXPECT_FALSE(IsDone()) << "it was reported as a failure, but took effect";
        }
        if (!IsRunning())
            return;

        ExpectNoOperation();
        ChangeEveryDevice();
        if (!succeeded && !IsDone())
        {
            EXPECT_TRUE((this->*m_errand.run)() && IsDone()) << "the second attempt failed as well";
        }
    }

    bool IsDone() { return (this->*m_errand.isDone)(); }

    const Errand& m_errand;
    const Sabotage m_kind;
};

// A fixture for each errand, so that they run side by side.
const bool Registered = [] {
    for (const Errand& errand : ErrandTest::Errands())
    {
        for (const auto& [name, kind] : {std::pair{"SurvivesFailingCalls", Sabotage::Calls},
                                         std::pair{"SurvivesFailingAllocations", Sabotage::Allocations}})
        {
            testing::RegisterTest((std::string("Sweep") + errand.name).c_str(), name, nullptr, nullptr, __FILE__,
                                  __LINE__, [&errand, kind = kind] { return new FailureSweep(errand, kind); });
        }
    }
    return true;
}();

} // namespace
