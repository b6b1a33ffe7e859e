#include "qz/pkw/internal_event_log.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/release_assert.h"
#include "qz/pkw/scope_exit.h"
#include "standins/machine/redirected_registry.h"
#include "standins/machine/temp_folder.h"

#include <gmock/gmock.h>

#include <array>
#include <future>

// The import slot through which this program reaches the function.
extern HRESULT(WINAPI* getFolderPathSlot)(HWND, int, HANDLE, DWORD, char*) asm("__imp__SHGetFolderPathA@20");

namespace
{

using namespace qz::pkw;
using testing::HasSubstr;

constexpr std::size_t FirstRow = 618;
constexpr std::size_t RowSize = 685;
constexpr std::string_view Footer = "</table>\n</body>\n</html>\n";
constexpr wchar_t SettingsKey[] = L"Software\\Qzarnel\\Common\\PKW Shared";

std::string Trimmed(std::string text)
{
    return text.erase(text.find_last_not_of(' ') + 1);
}

// "count newest capacity |description|*highlighted description|", after checking the markup around them.
std::string Summary(const std::string& file)
{
    std::string summary;
    for (const std::size_t counter : {4, 22, 40})
        summary += Trimmed(file.substr(counter, 10)) + " ";

    std::size_t offset = FirstRow;
    for (; offset + RowSize <= file.size(); offset += RowSize)
    {
        const std::string row = file.substr(offset, RowSize);
        const bool newest = row.starts_with(R"(<tr bgcolor="#FFD700"><td><a name="X"></a>)");
        EXPECT_TRUE(newest || row.starts_with(R"(<tr bgcolor="#FFFFFF"><td>)" + std::string(16, ' '))) << row;
        EXPECT_EQ(row.substr(90, 22) + row.substr(118, 9) + row.substr(382, 22) + row.substr(410, 9) + row.substr(674),
                  "</td><td align=center></td><td></td><td align=center></td><td></td></tr>\n");
        summary += (newest ? "|*" : "|") + Trimmed(row.substr(419, 255));
    }
    EXPECT_EQ(file.substr(offset), Footer);
    return summary + "|";
}

class EventLog : public testing::Test
{
protected:
    std::string Report(std::uint32_t capacity, std::initializer_list<std::string> descriptions = {}) const
    {
        {
            InternalEventLog log(m_folder.Path(L"log.html"), capacity, 0);
            for (const std::string& description : descriptions)
                EXPECT_TRUE(log.AddRow(AbsTime::Unset(), 1234567, "a<b>.cpp", UINT32_MAX, description.c_str()));
        }
        return Summary(m_folder.Read(L"log.html"));
    }

    TempFolder m_folder;
};

TEST_F(EventLog, KeepsTheNewestRowsThroughWrappingAndResizing)
{
    EXPECT_EQ(Report(3), "0 3 3 ||||");
    EXPECT_EQ(Report(3, {"1", "2", "3", "4"}), "3 1 3 |*4|2|3|");
    EXPECT_EQ(Report(5), "3 3 5 |2|3|*4|||");
    EXPECT_EQ(Report(5, {"5", "6", "7"}), "5 1 5 |*7|3|4|5|6|");
    EXPECT_EQ(Report(2), "2 2 2 |6|*7|");
    EXPECT_EQ(Report(1), "1 1 1 |*7|");
    EXPECT_EQ(Report(0, {"8"}), "0 0 0 |");
}

TEST_F(EventLog, EscapesTextsAndCutsThemToTheirFields)
{
    const std::string filler(252, 'x');
    EXPECT_EQ(Report(3, {"<script>&", filler + "&tail", filler + "12345"}),
              "3 3 3 |&lt;script&gt;&amp;|" + filler + "|*" + filler + "123|");
    EXPECT_THAT(m_folder.Read(L"log.html"), HasSubstr(">123456</td><td>a&lt;b&gt;.cpp "));
}

TEST_F(EventLog, CreatesADamagedFileAnew)
{
    const std::pair<std::size_t, std::string> damages[] = {{4, "3"}, {22, "900000"}, {40, "100000"}, {4, "9999999999"}};
    for (const auto& [offset, digits] : damages)
    {
        Report(2, {"old"});
        m_folder.Write(L"log.html", m_folder.Read(L"log.html").replace(offset, digits.size(), digits));
        EXPECT_EQ(Report(2, {"new"}), "1 1 2 |*new||") << digits;
    }

    m_folder.Write(L"log.html", m_folder.Read(L"log.html").substr(0, FirstRow + 10));
    EXPECT_EQ(Report(3, {"new"}), "2 2 3 ||*new||");
    EXPECT_THROW(InternalEventLog(m_folder.Path(L"missing\\log.html"), 1, 0), osdep::PosixError);
}

HRESULT WINAPI NoSuchFolder(HWND, int, HANDLE, DWORD, char*)
{
    return E_FAIL;
}

// Without a data folder, looking for the log raises an assert of its own and ends in the temporary folder.
TEST(ReleaseAsserts, GoToTheEventLogOnlyInThatModeAndDoNotRecurse)
{
    // The log stays open until the process ends, and so must its folder.
    static const TempFolder Temp;
    const WideString usualTemp = osdep::GetTempDirectory();
    ::SetEnvironmentVariableW(L"TMP", Temp.Path().Data());
    const ScopeExit restore([&, usual = std::exchange(getFolderPathSlot, NoSuchFolder)] {
        getFolderPathSlot = usual;
        ::SetEnvironmentVariableW(L"TMP", usualTemp.Data());
    });
    const RedirectedRegistry registry;
    registry.SetDword(SettingsKey, L"ReleaseAssertLogFileSize", 2);

    ReleaseAssert("false", "without a mode", "file.cpp", 1);
    registry.SetDword(SettingsKey, L"ShowReleaseAsserts", 3);
    ReleaseAssert("false", "in an unknown mode", "file.cpp", 2);
    EXPECT_FALSE(Temp.Exists(L"Qzarnel Common App Data"));

    registry.SetDword(SettingsKey, L"ShowReleaseAsserts", 2);
    WriteInternalEventLog("first", "C:\\bin\\app.tool.exe", "file.cpp", 3, 3);
    ReleaseAssert("false", "second", "file.cpp", 4);
    EXPECT_EQ(Summary(Temp.Read(L"Qzarnel Common App Data\\PKW\\Error Logs\\app.html")), "2 2 3 |first|*second||");
}

TEST(ReleaseAsserts, ShowABoxWhoseTextIsCut)
{
    const RedirectedRegistry registry;
    registry.SetDword(SettingsKey, L"ShowReleaseAsserts", 1);
    auto reporting =
        std::async(std::launch::async, [] { ReleaseAssert("false", std::string(2000, 'x').c_str(), "file.cpp", 7); });

    HWND box = nullptr;
    while (!::IsWindowVisible(box))
    {
        ASSERT_EQ(reporting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        box = ::FindWindowW(nullptr, L"Unexpected Program Condition!");
    }
    constexpr int TextControl = 0xFFFF;
    std::array<char, 4000> text{};
    EXPECT_EQ(::GetDlgItemTextA(box, TextControl, text.data(), text.size()), 999U);
    EXPECT_THAT(text.data(), HasSubstr("test_qz.exe:\n    File: file.cpp\n    Line: 7\n\n    Message: xxx"));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace
