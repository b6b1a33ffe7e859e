#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/scope_exit.h"
#include "standins/host/core/text.h"
#include "standins/host/core/ui_thread.h"
#include "standins/host/window/window_ids.h"
#include "standins/server/service_locator.h"
#include "tests/support/host/host_program.h"
#include "tests/support/paths.h"

#include <commctrl.h>
#include <gmock/gmock.h>

using namespace zx::test;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace
{

class HostProgramTest : public testing::Test
{
protected:
    HostProgramTest()
    {
        m_system.Write(L"system.json", R"({"devices": [{"expert": "sim", "id": "adc1", "attributes":
            {"0x1006000": "Voltage Input", "0x1054000": true, "0x1072000": true, "0x1002000": {"u32": 1}}}]})");
        m_system.Write(L"uixml/sysconfig/adc.binding.xml", R"(<binding><has sysattr="16801792"/></binding>)");
        m_system.Write(L"uixml/sysconfig/adc.def.xml", "<item/>");
    }

    std::wstring SystemOption() const { return L"--system \"" + std::wstring(m_system.Path().View()) + L'"'; }

    ProgramResult RunScript(std::string_view script) const
    {
        return HostProgram(BinDir(), SystemOption() + L" --script -", script).Wait();
    }

    TempFolder m_system;
};

using HostScript = HostProgramTest;
using HostWindow = HostProgramTest;

void Press(std::initializer_list<BYTE> keys)
{
    for (const BYTE key : keys)
    {
        ::keybd_event(key, 0, 0, 0);
        ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    }
}

bool Eventually(const std::function<bool()>& condition)
{
    return standin::PumpMessagesUntil(condition, std::chrono::minutes(1));
}

// Null when the window does not show.
HWND TreeOf(const HostProgram& program)
{
    HWND tree = nullptr;
    Eventually([&] {
        const HWND main = program.MainWindow();
        tree = main ? ::FindWindowExW(main, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
        return tree != nullptr;
    });
    return tree;
}

TEST_F(HostScript, PrintsOnlyWhatItsLinesAskForAndGoesOnAfterAFailure)
{
    const ProgramResult result = RunScript("\xEF\xBB\xBF# a comment\r\n"
                                           "menu\n"
                                           "select Voltage\r\n"
                                           "rename Tür\n"
                                           "tree\n"
                                           "menu\n"
                                           "do Save\n"
                                           "jump\n"
                                           "answer Yes\n"
                                           "do Delete\n"
                                           "select Voltage");

    EXPECT_EQ(result.status, 1U);
    EXPECT_THAT(result.output, StartsWith("Configuration Tree\n"
                                          "  My System\n"
                                          "    Devices and Interfaces\n"
                                          "      Voltage Input \"Tür\"\n"
                                          "Rename\n"
                                          "Delete\n"
                                          "[Delete - Voltage Input \"Tür\"] Deleting an item"));
    EXPECT_EQ(result.errors, "error: line 2: no item is selected\n"
                             "error: line 7: \"Save\" is disabled\n"
                             "error: line 8: there is no command \"jump\"\n"
                             "error: line 11: no item's name contains \"Voltage\"\n");
}

TEST_F(HostScript, NamesWhatKeepsItFromStarting)
{
    const auto expectError = [](const std::wstring& arguments, const char* cause) {
        const ProgramResult result = HostProgram(BinDir(), arguments).Wait();
        EXPECT_NE(result.status, 0U) << cause;
        EXPECT_EQ(result.output, "") << cause;
        EXPECT_THAT(result.errors, AllOf(StartsWith("error: "), HasSubstr(cause)));
    };

    expectError(L"--colour", "--colour");
    expectError(L"--system absent", "absent");
    expectError(SystemOption() + L" --script absent.txt", "absent.txt");

    m_system.Write(L"system.json", R"({"devices": [{"expert": "sim", "id": 5}]})");
    expectError(SystemOption(), "system.json: devices[0].id");

    m_system.Write(L"system.json", R"({"remote": [{"name": "http://127.0.0.2", "documents": "uixml"}]})");
    const standin::ServiceLocator squatter("127.0.0.2");
    expectError(SystemOption(), "127.0.0.2:3580");
}

TEST_F(HostScript, NamesBadDocumentsAndGoesOn)
{
    m_system.Write(L"uixml/sysconfig/adc.def.xml", "<item>\n<group></item>");
    m_system.Write(L"uixml/sysconfig/lone.binding.xml", "<binding/>");

    const ProgramResult result = RunScript("select Voltage\nstatus");
    EXPECT_THAT(result.errors, AllOf(HasSubstr("adc.def.xml: line 2: mismatched tag"),
                                     HasSubstr("lone.binding.xml: there is no lone.def.xml")));
    EXPECT_THAT(result.output, StartsWith("error: The settings of this device cannot be shown."));
}

TEST_F(HostWindow, SelectsAndRenamesADeviceByKeyboardAndClosesCleanly)
{
    const HostProgram program(BinDir(), SystemOption());
    const auto showsTitle = [&](std::wstring_view title) { return standin::WindowText(program.MainWindow()) == title; };
    ASSERT_TRUE(Eventually([&] { return showsTitle(L"My System - Zorvex"); }));

    // The last row is the device's once it has been found.
    ::SetForegroundWindow(program.MainWindow());
    ASSERT_TRUE(Eventually([&] {
        Press({VK_END});
        return showsTitle(L"Voltage Input \"adc1\" - Zorvex");
    }));
    Press({VK_F2, 'A', 'B', VK_RETURN});
    EXPECT_TRUE(Eventually([&] { return showsTitle(L"Voltage Input \"ab\" - Zorvex"); }));

    ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    const ProgramResult result = program.Wait();
    EXPECT_EQ(result.status, 0U);
    EXPECT_EQ(result.errors, "");
}

// The key message says that Alt was held when F4 went down, though nothing is held by the time it is read.
TEST_F(HostWindow, ClosesOnAltF4AsItsMessageHasItWhateverTheKeyStateSaysByThen)
{
    const HostProgram program(BinDir(), SystemOption());
    const HWND tree = TreeOf(program);
    ASSERT_TRUE(tree);

    constexpr WORD RepeatCount = 1;
    ::PostMessageW(tree, WM_SYSKEYDOWN, VK_F4, MAKELPARAM(RepeatCount, KF_ALTDOWN));
    const ProgramResult result = program.Wait();
    EXPECT_EQ(result.status, 0U);
    EXPECT_EQ(result.errors, "");
}

// Its tree takes time to show what a refresh found, and a row picked meanwhile must not give way to the one before.
TEST_F(HostWindow, FollowsARowPickedWhileARefreshIsUnderWay)
{
    const HostProgram program(BinDir(), SystemOption());
    const auto showsTitle = [&](std::wstring_view title) { return standin::WindowText(program.MainWindow()) == title; };
    const HWND tree = TreeOf(program);
    ASSERT_TRUE(tree);
    const auto pick = [&](HTREEITEM row) {
        ::PostMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(row));
    };

    // The last row is the device's once it has been found, and the one above it its category's.
    constexpr std::wstring_view DeviceTitle = L"Voltage Input \"adc1\" - Zorvex";
    HTREEITEM device = nullptr;
    ASSERT_TRUE(Eventually([&] {
        for (HTREEITEM row = TreeView_GetRoot(tree); row; row = TreeView_GetNextVisible(tree, row))
            device = row;
        pick(device);
        return showsTitle(DeviceTitle);
    }));
    pick(TreeView_GetParent(tree, device));
    ASSERT_TRUE(Eventually([&] { return showsTitle(L"Devices and Interfaces - Zorvex"); }));

    // Both wait in its queue, as a user's do while it is busy: F5, then the pick.
    const qz::pkw::osdep::UniqueHandle thread(
        ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, ::GetWindowThreadProcessId(program.MainWindow(), nullptr)));
    {
        constexpr DWORD SuspendFailed = static_cast<DWORD>(-1);
        ASSERT_NE(::SuspendThread(thread.Get()), SuspendFailed);
        const qz::pkw::ScopeExit resume([&] { ::ResumeThread(thread.Get()); });
        ::PostMessageW(program.MainWindow(), WM_COMMAND, ID_REFRESH, 0);
        pick(device);
    }
    EXPECT_TRUE(Eventually([&] { return showsTitle(DeviceTitle); }));

    ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait().status, 0U);
}

} // namespace
