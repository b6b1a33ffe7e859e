// Feeds damaged input to everything that reads what another program or machine wrote. docs/building.md tells how to
// run more of it. An input that finds a fault becomes a row in the tests of its reader.

#include "qz/pkw/osdep/event.h"
#include "tests/robustness/mutation/target.h"
#include "tests/robustness/settings.h"
#include "tests/support/task_memory_spy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <thread>

namespace mutation
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t DefaultSeed = 1;
constexpr std::uint64_t DefaultCount = 2000;
constexpr std::size_t MostFaults = 20;

const struct Kind
{
    const char* name;
    std::size_t share; // of the inputs; smaller where one costs more
    Target (*make)();
} Kinds[] = {
    {"bindings", 25, MakeBindingsTarget},
    {"definitions", 25, MakeDefinitionsTarget},
    {"definition files", 1, MakeDefinitionFileTarget},
    {"INI files", 5, MakeIniFileTarget},
    {"event logs", 3, MakeEventLogTarget},
    {"locator replies", 1, MakeLocatorReplyTarget},
    {"addresses", 20, MakeAddressTarget},
    {"monikers", 20, MakeMonikerTarget},
};

struct Attack
{
    explicit Attack(const Kind& attacked) : kind(attacked) {}

    const Kind& kind;
    const Target target = kind.make();
    const Mutator mutator{target.syntax, target.samples, target.words};

    std::size_t inputs = 0;
    std::size_t accepted = 0;
    Clock::duration time{};
};

// The seed alone decides the target and the input.
struct Trial
{
    std::string Describe() const
    {
        return "seed " + std::to_string(seed) + ", " + kind + ": " + testing::PrintToString(input);
    }

    std::uint64_t seed = 0;
    const char* kind = "";
    std::string input;
};

// Prints the trial that crashes the process or never ends, since no assertion gets the chance.
class LastWords : qz::pkw::Noncopyable
{
public:
    explicit LastWords(const Trial& trial)
    {
        s_trial = &trial;
        s_nextFilter = ::SetUnhandledExceptionFilter(OnCrash);
    }
    ~LastWords()
    {
        m_done.Set();
        m_watchdog.join();
        ::SetUnhandledExceptionFilter(s_nextFilter);
    }

    void NoteProgress() noexcept { m_progressed = true; }

private:
    static constexpr DWORD HangLimitMs = 100'000;

    static LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash)
    {
        std::fprintf(stderr, "Crashed or hung at %s\n", s_trial->Describe().c_str());
        return s_nextFilter ? s_nextFilter(crash) : EXCEPTION_CONTINUE_SEARCH;
    }

    void Watch()
    {
        while (!m_done.Wait(HangLimitMs))
        {
            if (!m_progressed.exchange(false))
                std::abort();
        }
    }

    static inline const Trial* s_trial = nullptr;
    static inline LPTOP_LEVEL_EXCEPTION_FILTER s_nextFilter = nullptr;

    qz::pkw::osdep::Event m_done{qz::pkw::osdep::ResetMode::Manual};
    std::atomic<bool> m_progressed = false;
    std::thread m_watchdog{[this] { Watch(); }};
};

// Answers what went wrong, if anything.
std::string FindFault(Attack& attack, const std::string& input, const TaskMemorySpy& spy)
{
    try
    {
        const std::size_t atStart = spy.LiveBlocks();
        attack.accepted += attack.target.check(input) ? 1 : 0;
        const std::size_t afterOnce = spy.LiveBlocks();
        if (afterOnce <= atStart)
            return {};

        // A cache keeps memory once, a leak every time.
        attack.target.check(input);
        return spy.LiveBlocks() > afterOnce ? "task memory leaks" : "";
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "an exception of an unknown type";
    }
}

TEST(HostileInput, HarmsNoReader)
{
    std::list<Attack> attacks;
    std::vector<Attack*> lots;
    for (const Kind& kind : Kinds)
    {
        Attack& attack = attacks.emplace_back(kind);
        lots.insert(lots.end(), kind.share, &attack);
        for (const std::string& sample : attack.target.samples)
            ASSERT_TRUE(attack.target.check(sample)) << kind.name << ": " << sample;
    }

    const std::uint64_t firstSeed = zx::test::ReadSetting("ZXCAT_MUTATION_SEED", DefaultSeed);
    const std::uint64_t count = zx::test::ReadSetting("ZXCAT_MUTATION_COUNT", DefaultCount);
    const TaskMemorySpy spy;
    Trial trial;
    LastWords lastWords(trial);
    std::size_t faults = 0;
    for (std::uint64_t seed = firstSeed; seed - firstSeed < count && faults < MostFaults; ++seed)
    {
        const Clock::time_point start = Clock::now();
        Random random(seed);
        Attack& attack = *random.Pick(lots);
        trial = {seed, attack.kind.name, attack.mutator.MakeInput(random)};
        if (const std::string fault = FindFault(attack, trial.input, spy); !fault.empty())
        {
            ADD_FAILURE() << fault << " at " << trial.Describe();
            ++faults;
        }
        ++attack.inputs;
        attack.time += Clock::now() - start;
        lastWords.NoteProgress();
    }

    for (const Attack& attack : attacks)
    {
        std::printf("%-18s %8zu inputs %8zu accepted %8.1f s\n", attack.kind.name, attack.inputs, attack.accepted,
                    std::chrono::duration<double>(attack.time).count());

        // Inputs that are all refused at the door try nothing.
        EXPECT_TRUE(attack.accepted > 0 || count < DefaultCount) << attack.kind.name;
    }
}

} // namespace

} // namespace mutation
