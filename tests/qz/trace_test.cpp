/*
 * Checks what tracing writes to its file and to standard output, and when it falls silent. The
 * first test goes through the process-wide functions and must shut them down again, while most
 * others drive a state of their own. Each test has a fresh log folder, and the expected text is
 * compared with the whole file, so a surplus line fails too.
 */
#include "qz/pkw/scope_exit.h"
#include "qz/pkw/trace.h"
#include "qz/pkw/trace_state.h"
#include "standins/machine/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

namespace
{

class Tracing : public testing::Test
{
protected:
    std::vector<std::filesystem::path> Files() const
    {
        return {std::filesystem::directory_iterator(m_logs.Path().View()), {}};
    }

    // The one trace file, with "@" for each well-formed line of thread and time.
    std::string Log() const
    {
        // A malformed stamp is not replaced and so shows up in the comparison. The thread number
        // may not have leading zeros.
        const std::regex stamp(R"(  Thread = 0x[1-9A-F][0-9A-F]*, Time = \d{8} \d{6}[.,]\d{3}\r\n)");
        return std::regex_replace(m_logs.Read(Files().at(0).filename().c_str()), stamp, "@");
    }

    TempFolder m_logs;
    zxTraceState m_state;
};

TEST_F(Tracing, WritesCallsAndErrorsAsFarAsTheSeverityAsks)
{
    // Runs when the test body ends, even after a failure, and thus before the fixture removes the
    // log folder.
    const qz::pkw::ScopeExit shutdown([] {
        zxTraceInit(0, 0, nullptr, 0);
        zxTraceShutdown();
    });
    const auto work = [] {
        int count = 0;
        const wchar_t* const none = nullptr;
        const HRESULT result = TracedCall(
            "Item::Count", {{"name", L"adc"}, {"none", none}, {"plugin", reinterpret_cast<IUnknown*>(0xAB0)}},
            {TraceOut("*count", &count), TraceOut<int>("*unwanted", nullptr)}, [&] {
                count = -12;
                return E_FAIL;
            });
        EXPECT_EQ(result, E_FAIL);
        TraceError("broken");
    };

    zxTraceInit(1, TraceToFile, m_logs.Path().Data(), 0);
    work();
    EXPECT_THAT(Files(), testing::IsEmpty());

    zxTraceInit(TraceErrors, TraceToFile, L"C:\\elsewhere", 0);
    work();
    zxTraceInit(TraceFunctions, TraceToFile, nullptr, 0);
    work();
    // The first call to work adds nothing, the second only the error, and the third only the entry
    // and exit of the call. The exit shows the -12 that was set during the call, even though the
    // call failed. All of it is in the first folder, so the later path had no effect.
    EXPECT_EQ(Log(), "  broken\r\n@"
                     "> Func: Item::Count Args: name=adc none=(NULL) plugin=0x00000AB0 \r\n@"
                     "< Func: Item::Count Args: hr=0x80004005 *count=-12 *unwanted=(NULL) \r\n@");
    EXPECT_TRUE(
        std::regex_match(Files().at(0).filename().string(), std::regex(R"(\d{8}_\d{6}-test_qz-[0-9A-F]{8}\.log)")));
}

TEST_F(Tracing, CutsARecordToItsBuffer)
{
    // A size of 11 leaves room for the 10 characters of "Func: Item" and the terminator. The
    // twelfth character must survive as proof that nothing is written past the size.
    std::string buffer(12, '#');
    zxTracerX(TraceEntryMarker, "Item::Count", {}).GetString(buffer.data(), 11);
    EXPECT_EQ(buffer, std::string("Func: Item\0#", 12));
}

TEST_F(Tracing, IsSilentWhileShutDownAndThenGoesOnInTheSameFile)
{
    m_state.Init(0, TraceToFile, m_logs.Path().Data(), 0);
    m_state.WriteLine('a', "first", false);
    m_state.Shutdown();
    m_state.WriteLine('b', "lost", false);
    m_state.Init(0, TraceToFile, L"C:\\elsewhere", 0);
    m_state.WriteLine('c', "second", false);
    EXPECT_EQ(Log(), "a first\r\nc second\r\n");
}

TEST_F(Tracing, DropsOnlyTheFileWhenItsPathDoesNotFit)
{
    // The file name alone has 36 characters, so with the 230 here it exceeds the 260 of MAX_PATH
    // before the folder's own path is counted.
    m_state.Init(0, TraceToFile | TraceToStandardOutput, (m_logs.Path() + L"\\" + WideString(230, L'x')).Data(), 0);
    testing::internal::CaptureStdout();
    m_state.WriteLine('a', "text", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a text\n");
    EXPECT_TRUE(m_state.FilePath().IsEmpty());
    EXPECT_THAT(Files(), testing::IsEmpty());
}

// A folder that cannot be asked for its free space counts as full.
TEST_F(Tracing, GivesUpTheFileForGoodOnceTheDiskIsLow)
{
    const std::filesystem::path folder(m_logs.Path().View());
    m_state.Init(0, TraceToFile, folder.c_str(), 1);
    // This throws unless the folder is empty, so the test also relies on Init not creating the
    // file yet.
    std::filesystem::remove(folder);
    m_state.WriteLine('a', "lost", false);
    std::filesystem::create_directory(folder);
    m_state.WriteLine('b', "lost too", false);
    EXPECT_THAT(Files(), testing::IsEmpty());
}

TEST_F(Tracing, EndsTheFileWithANoticeWhenTheDiskRunsLow)
{
    // No threshold exceeds the space of a large disk, so the folder is named in a way that stops working.
    const std::filesystem::path folder(m_logs.Path().View());
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.parent_path());
    m_state.Init(0, TraceToFile, folder.filename().c_str(), 1);
    m_state.WriteLine('a', "kept", false);
    // From here on the relative name no longer leads to the folder, and asking for its free space
    // fails. The file is already open and can still take the notice.
    std::filesystem::current_path(workingFolder);

    m_state.WriteLine('b', "lost", true);
    EXPECT_EQ(Log(), "a kept\r\n** Available disk space is below the desired threshold. Aborting tracing. **\r\n");
}

} // namespace
