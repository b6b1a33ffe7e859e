#include "framework/diagnostics/timing_monitor.h"
#include "framework/diagnostics/timing_scope.h"
#include "sdk/timing_monitor.h"
#include "tests/support/redirected_registry.h"

#include <gmock/gmock.h>

#include <thread>

using qz::pkw::osdep::UniqueHandle;

namespace
{

constexpr DWORD BlockSize = 4096;
constexpr DWORD Patience = 60'000;

// The monitor's side of the channel.
class Monitor
{
public:
    void Admit() const
    {
        ::SetEvent(m_canWrite.Get());
    }

    std::string Take(DWORD milliseconds) const
    {
        const bool arrived = ::WaitForSingleObject(m_dataAvailable.Get(), milliseconds) == WAIT_OBJECT_0;
        return arrived ? static_cast<const char*>(m_block.Get()) : "nothing";
    }

private:
    UniqueHandle m_mapping{
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, BlockSize, TimingChannel::Block)};
    qz::pkw::osdep::UniqueResource<void*, ::UnmapViewOfFile> m_block{
        ::MapViewOfFile(m_mapping.Get(), FILE_MAP_READ, 0, 0, 0)};
    UniqueHandle m_canWrite{::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::CanWriteEvent)};
    UniqueHandle m_dataAvailable{::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::DataAvailableEvent)};
};

// The switch is read once, so each value needs a process of its own.
[[noreturn]] void ExitWithRecordsOfAScope(DWORD timingSwitch)
{
    {
        const RedirectedRegistry registry;
        registry.SetDword(L"Software\\Qzarnel\\Zorvex", L"EnableTiming", timingSwitch);
        if (!CzxTimingScope::IsTimingEnabled())
            std::fputs("off", stderr);
    }

    const Monitor monitor;
    std::thread reader([&] {
        for (int record = 0; record < 3 && CzxTimingScope::IsTimingEnabled(); ++record)
        {
            monitor.Admit();
            std::fputs(monitor.Take(Patience).c_str(), stderr);
        }
    });
    {
        CzxTimingScope scope("Load", "", "\"a\" <b>");
        scope.Start();
    }
    reader.join();
    std::exit(0);
}

} // namespace

TEST(Timing, SendsOneScopeAsThreeEscapedRecordsWhenTheSwitchIsExactlyOne)
{
    EXPECT_EXIT(ExitWithRecordsOfAScope(1), testing::ExitedWithCode(0),
                R"(^timer \d+ \d+ <Timing function="Load" component="" description="&quot;a&quot; &lt;b&gt;">\s+)"
                R"(timer \d+ \d+ <Time>\d+\.0</Time>\s+timer \d+ \d+ </Timing>\s+$)");
    EXPECT_EXIT(ExitWithRecordsOfAScope(2), testing::ExitedWithCode(0), "^off$");
}

TEST(Timing, CutsARecordToTheBlockAndOutlastsAMonitorThatStopsAnswering)
{
    const Monitor monitor;
    TimingMonitor channel;
    monitor.Admit();
    channel.Send(std::string(3 * BlockSize, 'x'));
    EXPECT_EQ(monitor.Take(0), std::string(BlockSize - 1, 'x'));

    for (int record = 0; record < 1000; ++record)
        channel.Send("dropped");
    EXPECT_EQ(monitor.Take(0), "nothing");

    monitor.Admit();
    channel.Send("back");
    EXPECT_EQ(monitor.Take(0), "back");
}
