#include "framework/diagnostics/timing_monitor.h"
#include "framework/diagnostics/timing_scope.h"
#include "standins/machine/redirected_registry.h"
#include "tests/support/timing_reader.h"

#include <gmock/gmock.h>

#include <thread>

using zx::test::TimingReader;

namespace
{

constexpr DWORD Patience = 60'000;

// The switch is read once, so each value needs a process of its own.
[[noreturn]] void ExitWithRecordsOfAScope(DWORD timingSwitch)
{
    {
        const RedirectedRegistry registry;
        registry.SetDword(L"Software\\Qzarnel\\Zorvex", L"EnableTiming", timingSwitch);
        if (!CzxTimingScope::IsTimingEnabled())
            std::fputs("off", stderr);
    }

    const TimingReader monitor;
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
    const TimingReader monitor;
    TimingMonitor channel;
    monitor.Admit();
    channel.Send(std::string(3 * TimingReader::BlockSize, 'x'));
    EXPECT_EQ(monitor.Take(0), std::string(TimingReader::BlockSize - 1, 'x'));

    for (int record = 0; record < 1000; ++record)
        channel.Send("dropped");
    EXPECT_EQ(monitor.Take(0), "nothing");

    monitor.Admit();
    channel.Send("back");
    EXPECT_EQ(monitor.Take(0), "back");
}
