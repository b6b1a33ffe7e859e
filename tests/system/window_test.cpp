/*
 * Drives the window of the release program from outside, with mouse and key input, through one
 * session: change a value, save it, delete a device, close. The program works in its own process
 * and at its own pace, so the steps wait through WaitFor for a visible effect before further input
 * goes out. Rows and most controls are looked up afresh, since pages and rows change.
 */
#include "standins/host/core/text.h"
#include "standins/host/core/ui_thread.h"
#include "tests/support/host/host_program.h"
#include "tests/support/paths.h"
#include "tests/system/user_input.h"

#include <commctrl.h>
#include <gmock/gmock.h>

#include <type_traits>

namespace zx::test
{
namespace
{

constexpr int SaveButton = 0;
constexpr wchar_t PopupMenuClass[] = L"#32768";

class Window : public testing::Test
{
protected:
    // Answers what the search found, or throws.
    template <class Search>
    std::invoke_result_t<Search> WaitFor(const std::string& what, Search search) const
    {
        // A null window, false and an empty optional all mean not found yet; the search repeats
        // until it gives something else or a minute has passed.
        std::invoke_result_t<Search> found{};
        const auto succeeds = [&] {
            found = search();
            return static_cast<bool>(found);
        };
        if (!standin::PumpMessagesUntil(succeeds, std::chrono::minutes(1)))
            throw std::runtime_error("waited in vain for " + what + ". " + m_program.DescribeWindows());
        return found;
    }

    HWND Control(const wchar_t* className, const wchar_t* text = nullptr) const
    {
        return WaitFor(standin::ToUtf8(text ? text : className),
                       [&] { return FindControl(m_window, className, text); });
    }

    POINT Row(const std::wstring& name) const
    {
        return *WaitFor(standin::ToUtf8(name), [&] { return CenterOfRow(Control(WC_TREEVIEWW), name); });
    }

    void Select(const std::wstring& name) const
    {
        // The click alone proves nothing; the title naming the row shows that the selection has
        // taken effect.
        Click(Row(name));
        WaitFor("the title of " + standin::ToUtf8(name),
                [&] { return standin::WindowText(m_window).find(name) != name.npos; });
    }

    // Must stay before m_window, whose initializer already uses it.
    const HostProgram m_program{ReleaseBinDir(), L"--system \"" + (SourceDir() / "sample").native() + L'"'};
    HWND m_window = WaitFor("the window", [this] { return m_program.MainWindow(); });
};

TEST_F(Window, SavesASettingAndDeletesADeviceByMouseAndKeyboard)
{
    // The rows move until every expert has reported.
    for (const wchar_t* name : {L"Thermocouple", L"Serial Port", L"Scope", L"Monitor"})
        Row(name);

    Select(L"Voltage Input");
    Click(CenterOf(Control(WC_EDITW, L"1000")));
    // Turns 1000 into 1025: End, two characters off, then 2 and 5.
    Press({VK_END, VK_BACK, VK_BACK, '2', '5'});
    Control(WC_EDITW, L"1025");

    HWND toolbar = Control(TOOLBARCLASSNAMEW);
    WaitFor("Save to be enabled", [&] { return IsButtonEnabled(toolbar, SaveButton); });
    Click(CenterOfButton(toolbar, SaveButton));
    // The button turning off again is the sign that the save is done.
    WaitFor("Save to be disabled", [&] { return !IsButtonEnabled(toolbar, SaveButton); });

    Select(L"Network Devices");
    WaitFor("the network table", [&] { return ListView_GetItemCount(Control(WC_LISTVIEWW)) == 3; });

    // The menu begins with Reset, Self-Test, Rename and Delete.
    Select(L"Pocket Meter");
    Click(Row(L"Pocket Meter"), MouseButton::Right);
    // Until the menu exists, FindWindowW gives null, which counts as not visible.
    WaitFor("the context menu", [] { return ::IsWindowVisible(::FindWindowW(PopupMenuClass, nullptr)); });
    // With nothing highlighted at first, the fourth Down lands on Delete.
    Press({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    const HWND yes = WaitFor("the question", [] {
        HWND box = ::FindWindowW(nullptr, L"Delete - Pellin Pocket Meter \"Meter\"");
        return box ? FindControl(box, WC_BUTTONW, L"&Yes") : nullptr;
    });
    Click(CenterOf(yes));
    WaitFor("the question to close", [&] { return !::IsWindow(yes); });
    WaitFor("the meter to go", [&] { return !CenterOfRow(Control(WC_TREEVIEWW), L"Pocket Meter"); });

    // The page is new, and has the value from the device.
    Select(L"Voltage Input");
    // Throws after a vain wait if the saved value did not reach the device.
    Control(WC_EDITW, L"1025");

    PressAtKeyboard(m_window, "alt+F4");
    const ProgramResult result = m_program.Wait();
    EXPECT_EQ(result.status, 0U);
    EXPECT_EQ(result.output + result.errors, "");
}

} // namespace
} // namespace zx::test
