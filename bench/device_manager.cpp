#include "bench/benchmark.h"
#include "sdk/item_ids.h"
#include "standins/host/core/host.h"
#include "standins/host/core/unattended_front_end.h"
#include "tests/support/process_census.h"

#include <stdexcept>

using namespace standin;
using namespace std::chrono_literals;
using namespace zx::bench;

namespace
{

using Devices = std::vector<DeviceDescription>;

constexpr int Rounds = 3;
constexpr int ChassisCount = 50;
constexpr int ModulesPerChassis = 19;

DeviceDescription MakeDevice(const std::wstring& id, Attributes attributes = {}, std::wstring expert = L"sim")
{
    attributes.insert(
        {{attr::DisplayName, std::wstring(L"Voltage Input")}, {attr::UserName, L"Dev " + id}, {attr::CanRename, true}});
    return {.expert = std::move(expert), .id = id, .attributes = std::move(attributes)};
}

// Gives 50 chassis with 19 modules apiece, 50 * 20 = 1,000 devices. A module hangs below its
// chassis because its ParentLink repeats the chassis's ChildLink, such as "rack3", so the two must
// stay equal.
Devices MakeRacks()
{
    Devices devices;
    for (int rack = 0; rack < ChassisCount; ++rack)
    {
        const std::wstring link = L"rack" + std::to_wstring(rack);
        devices.push_back(MakeDevice(
            link, {{attr::ChildLink, link}, {attr::ChildKind, DeviceKind::Backplane}, {attr::IsChassis, true}}));
        for (int slot = 1; slot <= ModulesPerChassis; ++slot)
        {
            devices.push_back(
                MakeDevice(link + L"mod" + std::to_wstring(slot),
                           {{attr::ParentLink, link}, {attr::Kind, DeviceKind::Backplane}, {attr::Position, slot}}));
        }
    }
    return devices;
}

// Gives each device an expert of its own, so that the number of devices is also the number of
// experts the listing has to ask.
Devices MakeOnePerExpert(int experts)
{
    Devices devices;
    for (int expert = 0; expert < experts; ++expert)
        devices.push_back(MakeDevice(std::to_wstring(expert), {}, L"expert" + std::to_wstring(expert)));
    return devices;
}

// The real module in the host, started, with a tree that has not been loaded yet.
class Explorer
{
public:
    explicit Explorer(const Devices& devices) : m_deviceCount(devices.size())
    {
        const std::wstring documents = std::wstring(DocumentsSubfolder) + L"\\any";
        m_folder.Write((documents + L".binding.xml").c_str(),
                       "<binding><has sysattr='" + std::to_string(attr::DisplayName) + "'/></binding>");
        m_folder.Write((documents + L".def.xml").c_str(), "<item><group id='main'/></item>");

        // The host is built here and not in the initialiser list, because the documents in the
        // folder are to be written before it gets the folder's path.
        m_host.emplace(ParseSystem("{}", m_folder.Path().View()), m_frontEnd);
        Backends::Calls().SetLogging(CallScript::Logging::Nothing);
        for (const DeviceDescription& device : devices)
            m_host->Framework().Plug(device, {}, Announce::No);
        m_host->Installed().StartLocalLocator();
        m_host->Start();
        // Start-up work ends here, so that it does not run into the time that ListDevices takes.
        Settle();
    }

    // Seconds until the tree shows every device. The rest of the pass's shortest length is not counted.
    double ListDevices()
    {
        // One round, because a second Load on the same host would no longer be a first listing.
        // BestListing repeats the measurement with new Explorers instead.
        return BestOf(1, [&] {
            m_host->Tree().Load();
            PumpUntil([&] { return CountListed() == m_deviceCount; });
        });
    }

    // Each is delivered by itself.
    void SendChanges(const DeviceDescription& device, int count)
    {
        for (int change = 0; change < count; ++change)
        {
            // Position alternates between 0 and 1, so that no change repeats the value of the one
            // before it.
            m_host->Framework().Change({device.expert, device.id}, {{attr::Position, change % 2}});
            m_host->Framework().WaitUntilQuiet();
            Settle();
        }
    }

    void Settle()
    {
        PumpUntil([&] { return m_host->IsIdle(); });
    }

private:
    static void PumpUntil(const std::function<bool()>& condition)
    {
        // A host that has not met the condition after two minutes ends the benchmark with an
        // exception, which the runner reports before it goes on to the next.
        if (!PumpMessagesUntil(condition, 120s))
            throw std::runtime_error("the host did not get there");
    }

    std::size_t CountListed()
    {
        std::size_t count = 0;
        // The predicate accepts no item, so the search does not end at a match and serves as a
        // counter.
        m_host->Tree().FindIf([&](const TreeItem& item) {
            count += item.node->Id().type == ItemType::Device;
            return false;
        });
        return count;
    }

    const std::size_t m_deviceCount;
    // The folder and the front end are declared before the host that uses them. Members are
    // destroyed in reverse order, so the host goes first.
    TempFolder m_folder;
    UnattendedFrontEnd m_frontEnd{[](const Prompt&) {}, [](const std::wstring&) {}};
    std::optional<Host> m_host;
};

double BestListing(const Devices& devices, std::chrono::milliseconds expertDelay = {})
{
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < Rounds; ++round)
    {
        Explorer explorer(devices);
        // Set after the constructor has settled, so that the delay falls on the listing and not on
        // the start of the host.
        if (expertDelay > 0ms)
            Backends::Calls().Delay("Framework.FindItems", expertDelay);
        best = std::min(best, explorer.ListDevices());
    }
    return best;
}

} // namespace

ZX_BENCHMARK(DeviceListing)
{
    report.push_back({.name = "first listing of 1,000 devices",
                      .figure = BestListing(MakeRacks()),
                      .yardstickName = "of one device",
                      .yardstick = BestListing(MakeOnePerExpert(1)),
                      .targetRatio = 3});
}

// Asked one after another, eight experts of a second each would take about eight times as long as
// one. A limit of 1.5 can be met only if their waits overlap.
ZX_BENCHMARK(DeviceExperts)
{
    report.push_back({.name = "eight experts of a second each",
                      .figure = BestListing(MakeOnePerExpert(8), 1s),
                      .yardstickName = "one such expert",
                      .yardstick = BestListing(MakeOnePerExpert(1), 1s),
                      .targetRatio = 1.5});
}

ZX_BENCHMARK(DeviceMemory)
{
    const Devices devices = MakeRacks();
    Explorer explorer(devices);
    // Counted once the host has started and settled, so that the difference holds what the listing
    // adds. It is divided by the 1,000 devices and given in KB.
    const double before = zx::test::CountHeapBytes();
    explorer.ListDevices();
    explorer.Settle();
    report.push_back({.name = "memory of a listed device",
                      .figure = (zx::test::CountHeapBytes() - before) / devices.size() / 1024,
                      .yardstickName = "allowance",
                      .yardstick = 32,
                      .unit = "KB"});
}

ZX_BENCHMARK(DeviceNotifications)
{
    const Devices devices = MakeOnePerExpert(4);
    Explorer explorer(devices);
    explorer.ListDevices();
    explorer.Settle();
    // Changes sent before the first count, so that what the host allocates once and then keeps is
    // not taken for growth.
    explorer.SendChanges(devices.front(), 100);

    // The smallest heap block is 16 bytes, so a leak of one in every third notification would miss the target.
    constexpr int Notifications = 10000;
    // Kept as a double, so that a heap that has shrunk gives a negative difference, which std::max
    // below turns into 0.
    const double before = zx::test::CountHeapBytes();
    explorer.SendChanges(devices.front(), Notifications);
    // One leaked block in every third notification makes 3,333 * 16 bytes, about 52 KB, against
    // the 32 KB allowed.
    report.push_back({.name = "growth over 10,000 change notifications",
                      .figure = std::max(zx::test::CountHeapBytes() - before, 0.0) / 1024,
                      .yardstickName = "allowance",
                      .yardstick = 32,
                      .unit = "KB"});
}
