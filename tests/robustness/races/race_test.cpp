/*
 * Lets hardware, host threads and a user work on the module at once, then checks that its tree
 * shows what the hardware holds. The user is played on the UI thread, while the others are actors
 * with dice seeded from the one of the round. Each storm ends with its actors joined and the
 * connection restored, since the comparison needs hardware that stands still. The last storm has
 * no comparison: the module is shut down while the hardware goes on changing. Rounds follow each
 * other with rising seeds until the time is up or something fails.
 */
#include "devices/manager/device_manager_interface.h"
#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/item_ids.h"
#include "tests/robustness/races/restless_system.h"
#include "tests/robustness/sample_system.h"
#include "tests/robustness/settings.h"

#include <cstdio>

using namespace standin;
using namespace zx::test;
using namespace std::chrono_literals;

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t DefaultSeconds = 10;
constexpr std::uint64_t DefaultSeed = 1;

constexpr int StormsPerRound = 4;
constexpr int FirstDevices = 16;
constexpr std::size_t MostUserSteps = 60;

constexpr wchar_t RemoteName[] = L"http://127.0.0.2";
constexpr char SystemText[] = R"({"experts": ["sim", "usb", "cards", "net"],
    "remote": [{"name": "http://127.0.0.2", "documents": "target", "experts": ["sim", "usb", "cards", "net"]}]})";

// So that no question is asked.
std::wstring UnusedName(Dice& dice)
{
    return L"name" + std::to_wstring(dice.Seed());
}

// A round loads the module, checks the tree after each of a few storms, and exits in the middle of another. Its seed
// decides what the threads do, though not how they interleave.
class Races : public HostTest
{
protected:
    void RunRound(std::uint32_t seed)
    {
        // Starting afresh from the seed makes a round independent of those before it.
        m_dice = Dice(seed);
        Documents documents;
        AddSampleDocuments(documents, L"uixml/sysconfig");
        AddSampleDocuments(documents, L"uixml/sysconfig", L"target/");
        Install(SystemText, documents);
        for (int count = 0; count < FirstDevices; ++count)
        {
            for (const wchar_t* system : Systems)
                Hardware(system).Plug(m_dice);
        }
        // The first devices are there before the module starts, so it has to find them by itself
        // and not through notifications.
        StartModule();
        WaitUntilIdle();
        Host().Tree().Load();
        // In about half of the rounds the first storm breaks out without this wait.
        if (m_dice.OneIn(2))
            WaitUntilIdle();

        // Stops at the first storm with a failure, so later ones do not bury it.
        for (int storm = 0; storm < StormsPerRound && !HasFailure(); ++storm)
        {
            {
                // The end of this block joins the actors. Without it the hardware could change
                // between the two sides of the comparison.
                Actors actors;
                AddHardware(actors);
                AddHostThreads(actors);
                WorkTheUI();
            }
            // A storm may end while the connection is lost, and the tree could not catch up with
            // the remote system then.
            if (Remote().State() != ConnectionState::Available)
                Remote().SetState(ConnectionState::Available);
            WaitUntilIdle();
            for (const wchar_t* system : Systems)
                EXPECT_EQ(PlacesInTree(system), Hardware(system).ExpectedPlaces()) << "after storm " << storm;
            ClearRecords();
        }
        ExitInAStorm();
    }

    // Atomic, since both the user and the device visitors add to it. It runs on over all rounds of
    // the test.
    std::atomic<std::size_t> m_renames = 0;

private:
    // The empty name stands for the local system.
    static constexpr const wchar_t* Systems[] = {L"", RemoteName};

    RestlessSystem Hardware(const wchar_t* system) { return {Framework(), system}; }

    NodePtr Devices(const wchar_t* system)
    {
        return *system ? Category(CategoryId::RemoteDevices, system) : Category(CategoryId::Devices);
    }

    // Whatever asks for a pass is left out of some storms, since a pass would make up for a notification gone wrong.
    void AddHardware(Actors& actors)
    {
        // Drawn once per storm and read by AddHostThreads and TakeUserStep, so AddHardware has to
        // be called before them.
        m_asksForPasses = m_dice.OneIn(2);
        for (const wchar_t* system : Systems)
        {
            const RestlessSystem hardware = Hardware(system);
            // Each actor gets its own copy of the hardware object through std::bind_front.
            if (m_asksForPasses)
                actors.Add(m_dice, 60ms, std::bind_front(&RestlessSystem::Plug, hardware));
            // Without Plug the devices only become fewer, so they are removed more slowly to leave
            // some for the rest of the storm.
            actors.Add(m_dice, m_asksForPasses ? 120ms : 600ms, std::bind_front(&RestlessSystem::Unplug, hardware));
            actors.Add(m_dice, 60ms, std::bind_front(&RestlessSystem::Change, hardware));
            actors.Add(m_dice, 200ms, std::bind_front(&RestlessSystem::SpreadRumour, hardware));
        }
    }

    void AddHostThreads(Actors& actors)
    {
        for (const wchar_t* system : Systems)
        {
            const auto manager = Query<IzxcDeviceManager>(Devices(system));
            actors.Add(m_dice, 40ms, [this, manager](Dice& dice) { VisitADevice(*manager, dice); });
            if (m_asksForPasses && m_dice.OneIn(2))
                actors.Add(m_dice, 700ms, [manager](Dice&) { manager->RefreshAll(); });
        }
        if (m_asksForPasses && m_dice.OneIn(2))
            actors.Add(m_dice, 500ms, [this](Dice& dice) { ToggleConnection(dice); });
    }

    // As a job of the host's would.
    void VisitADevice(IzxcDeviceManager& manager, Dice& dice)
    {
        NodePtr node;
        // Goes down from the top through random children until it meets a node without any. The
        // tree changes meanwhile, so the children may be gone or the chosen one may no longer be
        // found, and the visit then ends early.
        do
        {
            CqzComPtr<IEnumQZIM> ids;
            manager.EnumChildren(node ? node->Id().instance : GUID_NULL, ids.Put());
            const std::vector<CQZIM> children = ReadQZIMs(ids.Get());
            if (children.empty())
                return;

            node = Host().Items().Get(dice.Pick(children));
        } while (node && manager.HasChildren(node->Id().instance) == S_OK);
        if (!node)
            return;

        BstrHolder newKey;
        const GUID& key = node->Id().instance;
        // About a quarter of the visits to a renamable device rename it, and the others refresh
        // it.
        if ((node->Flags() & ItemState::Renamable) && dice.OneIn(4))
            m_renames += manager.RenameItem(key, BstrHolder(UnusedName(dice).c_str()).Get(), newKey.Put()) == S_OK;
        else
            manager.RefreshDevice(key);
    }

    void ToggleConnection(Dice& dice)
    {
        const bool isLost = Remote().State() == ConnectionState::Lost;
        // Half of the returns come with a new generation, which is set before the connection is
        // back.
        if (isLost && dice.OneIn(2))
            Remote().AdvanceGeneration();
        Remote().SetState(isLost ? ConnectionState::Available : ConnectionState::Lost);
    }

    // This is the user. A storm is counted in steps, so that a slow machine does not make it an empty one.
    void WorkTheUI()
    {
        for (std::size_t left = 1 + m_dice.Below(MostUserSteps); left > 0; --left)
        {
            TakeUserStep();
            // The condition never holds, so messages are pumped for the whole pause of 1 to 61 ms.
            PumpMessagesUntil([] { return false; }, 1ms + m_dice.UpTo(60ms));
        }
    }

    void TakeUserStep()
    {
        const bool wantsDevice = !m_dice.OneIn(4);
        std::vector<NodePtr> items;
        // The predicate collects and answers false, which makes the search go through the whole
        // tree.
        Host().Tree().FindIf([&](const TreeItem& item) {
            if (!wantsDevice || item.node->Id().type == ItemType::Device)
                items.push_back(item.node);
            return false;
        });
        if (items.empty())
            return;

        // A copy of the pointer, since the step may change the tree it was found in.
        const NodePtr item = m_dice.Pick(items);
        const std::function<void()> steps[] = {
            [&] { MenuOf(item); },
            [&] { ToolbarOf(item); },
            [&] { ReportOf(item); },
            [&] { Host().Selected().Replace(item); },
            [&] {
                // In a storm without passes only a choice limited to devices is refreshed, as a
                // category could start a pass.
                if (m_asksForPasses || wantsDevice)
                    Host().Refresh(*item);
            },
            [&] {
                if (item->Flags() & ItemState::Renamable)
                    m_renames += Host().Rename(*item, UnusedName(m_dice)) == S_OK;
            },
        };
        m_dice.Pick(steps)();
    }

    // The host's own threads end before it lets go of the module. The hardware knows nothing of that.
    void ExitInAStorm()
    {
        {
            // The nesting sets the order of the exit. The host threads are still at work during
            // PrepareExit and are joined before Stop, while the hardware goes on through Stop and
            // is joined before Exit.
            Actors hardware;
            AddHardware(hardware);
            {
                Actors hostThreads;
                AddHostThreads(hostThreads);
                WorkTheUI();
                Host().PrepareExit();
            }
            EXPECT_THAT(Host().Stop(), testing::IsEmpty());
        }
        Exit();
    }

    std::multiset<std::wstring> PlacesInTree(const wchar_t* system)
    {
        std::multiset<std::wstring> places;
        const TreeItem* top = Host().Tree().Find(Devices(system).Get());
        Host().Tree().FindIf(
            [&](const TreeItem& item) {
                // The top node itself is left out, and its direct children get an empty parent, as
                // in " > card1". ExpectedPlaces has to build its texts in the same way.
                if (&item != top)
                    places.insert((item.parent == top ? L"" : item.parent->name) + L" > " + item.name);
                return false;
            },
            top);
        return places;
    }

    // Used on the UI thread alone, as the engine has no lock. Actors draw from dice of their own.
    Dice m_dice{0};
    bool m_asksForPasses = false;
};

TEST_F(Races, LeaveTheTreeEqualToTheHardwareAndNeverHoldUpTheExit)
{
    // The time is looked at after each round, so at least one is run and the last may go over.
    const auto end = Clock::now() + std::chrono::seconds(ReadSetting("ZXCAT_RACE_SECONDS", DefaultSeconds));
    auto seed = static_cast<std::uint32_t>(ReadSetting("ZXCAT_RACE_SEED", DefaultSeed));
    do
    {
        // Said first, because a crash or a deadlock says nothing.
        std::printf("Round with ZXCAT_RACE_SEED=%u, after %zu renames\n", seed, m_renames.load());
        // To repeat a failed round, set the seed to the number printed for it, and it becomes the
        // first.
        RunRound(seed++);
    } while (Clock::now() < end && !HasFailure());
}

} // namespace
