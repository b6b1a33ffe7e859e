/*
 * Runs the release host on a traced copy of the sample and checks that its timing records and
 * trace logs hold the expected calls but no password. WriteTracedSample prepares the folder, and
 * the script then changes a password, logs in and saves. While the program runs, the test thread
 * takes the timing records and admits each next one; the logs are read only after the program has
 * ended.
 */
#include "standins/host/core/text.h"
#include "tests/support/host/host_program.h"
#include "tests/support/paths.h"
#include "tests/support/timing_reader.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace zx::test
{
namespace
{

using testing::HasSubstr;

// The sample's passwords are also the names of experts, which a record may hold, so both are changed.
constexpr char Script[] = R"(
    select Network Devices
    select Voltage Input
    answer orvane|s3cret-cal|s3cret-cal
    press changecalpassword
    set interval 24
    answer s3cret-cal
    do Save
    status
    select Pump Drive
    set speed 2000
    answer admin|s3cret-login
    do Save
    status
    select Network Devices
)";

// Binary mode keeps the carriage returns that the log check looks for. A file that cannot be
// opened reads as empty.
std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The piece must be there: otherwise find gives npos and replace throws std::out_of_range. Only
// the first occurrence changes.
void Replace(std::string& text, std::string_view piece, const std::string& replacement)
{
    text.replace(text.find(piece), piece.size(), replacement);
}

std::size_t Count(std::string_view text, std::string_view piece)
{
    std::size_t count = 0;
    for (std::size_t place = text.find(piece); place != text.npos; place = text.find(piece, place + 1))
        ++count;
    return count;
}

// Makes the folder a copy of the sample that has tracing and timing on, and keeps its logs in ZVX/Logs.
void WriteTracedSample(const TempFolder& folder)
{
    const fs::path sample = SourceDir() / "sample";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sample))
    {
        if (entry.is_regular_file())
            folder.Write(entry.path().lexically_relative(sample).c_str(), ReadFile(entry.path()));
    }

    std::ostringstream path;
    // Quoting doubles each backslash, as JSON needs too.
    path << std::quoted(standin::ToUtf8(folder.Path().View()));

    std::string system = folder.Read(L"system.json");
    Replace(system, R"("password": "dunmere")", R"("password": "s3cret-login")");
    // The new entries end in a comma, so the sample's own registry entries must follow them.
    Replace(system, R"("registry": {)",
            R"("registry": { "Software\\Qzarnel\\Zorvex": {"EnableTiming": 1},
                             "Software\\Qzarnel\\Common\\Installer": {"QZPUBAPPDATADIR": )" +
                path.str() + "},");
    folder.Write(L"system.json", system);
    folder.Write(L"ZVX\\Data\\zxdiag.ini", "[AllComponents]\nSeverity=255\nTarget=1\n");
}

std::string TakeRecordsUntilDone(const TimingReader& monitor, const std::future<ProgramResult>& run)
{
    constexpr DWORD PollMilliseconds = 50;
    std::string records;
    // The event starts unset, so without this no first record could come.
    monitor.Admit();
    for (;;)
    {
        // Asked before the wait, not after it: a record sent just before the program ended is then
        // still taken, and the loop ends only when a wait that began after the end brings no
        // record.
        const bool done = run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (const std::string record = monitor.Take(PollMilliseconds); record.starts_with("timer "))
        {
            records += record;
            monitor.Admit();
        }
        else if (done)
        {
            return records;
        }
    }
}

TEST(Diagnostics, ReachTheTraceFileAndTheMonitorWithoutAnyPassword)
{
    const TempFolder system;
    WriteTracedSample(system);

    // Made before the program starts, so that the channel is there when the program looks for it.
    const TimingReader monitor;
    const HostProgram program(ReleaseBinDir(), L"--script - --system \"" + std::wstring(system.Path().View()) + L'"',
                              Script);
    // run is declared after program, so if the test leaves early, its destructor waits for the
    // thread while program still exists.
    auto run = std::async(std::launch::async, [&] { return program.Wait(); });
    const std::string timing = TakeRecordsUntilDone(monitor, run);
    const ProgramResult result = run.get();
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(Count(result.output, "success: The changes were saved."), 2U) << result.output;

    EXPECT_THAT(timing, HasSubstr(R"(<Timing function="CzxZvxCategory::GetDisplayChildrenAsObjects")"));
    EXPECT_THAT(timing, HasSubstr(R"(<Timing function="CzxDisplay::)"));
    EXPECT_THAT(timing, AllOf(HasSubstr(".0</Time>\n"), HasSubstr(" </Timing>\n")));

    std::string logs;
    for (const auto& entry : fs::recursive_directory_iterator(system.Path(L"ZVX\\Logs").View()))
        logs += entry.is_regular_file() ? ReadFile(entry.path()) : "";
    EXPECT_THAT(logs, HasSubstr("> Func: CzxTableView::GetTableViewCellText Args: "));
    EXPECT_THAT(logs, HasSubstr("greenhouse"));
    EXPECT_THAT(logs, HasSubstr("\r\n  Thread = 0x"));
    // Each traced entry into a function must have its exit.
    EXPECT_EQ(Count(logs, "< Func: "), Count(logs, "> Func: "));

    // Both new passwords, s3cret-cal and s3cret-login, share this piece, so one search finds
    // either.
    EXPECT_THAT(timing + logs + result.output, Not(HasSubstr("s3cret")));
}

} // namespace
} // namespace zx::test
