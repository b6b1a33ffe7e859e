#include "standins/host/core/text.h"
#include "standins/launched/launched.h"
#include "tests/support/host/settings_fixture.h"
#include "tests/support/paths.h"

#include <windowsx.h>

#include <algorithm>

namespace zx::test
{
namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

// Documents write the attributes 0x2000001 to 0x2000009 as 33554433 to 33554441.
constexpr char Meter[] = R"({"devices": [{"expert": "sim", "id": "m", "attributes": {
    "0x1006000": "Meter", "0x2000001": {"u32": 50}, "0x2000002": {"f64": 1234.5}, "0x2000003": false,
    "0x2000004": {"u32": 5}, "0x2000005": {"u32": 1}, "0x2000006": "J;K", "0x2000007": "K", "0x2000008": {"i32": -1})";

constexpr char Definition[] = R"(<item><group id="g" caption="Input">
    <property id="rate" caption="Rate" sysattr="33554433" writable="true">
      <linearscale slope="0.5"/><numberformat units=" Hz" precision="1"/><minmaxrange min="2" max="200"/></property>
    <property id="filter" caption="Filter" sysattr="33554435" writable="true"/>
    <property id="cutoff" caption="Cut-Off" sysattr="33554434" writable="true" visible="false">
      <numberformat precision="0"/></property>
    <property id="wiring" caption="Wiring" sysattr="33554437" writable="true">
      <bitsetoptions sysattr="33554436"/><map value="1" caption="Plain"/><map value="4" caption="Isolated"/></property>
    <property id="type" caption="Type" sysattr="33554439" writable="true">
      <stringlistoptions sysattr="33554438" separator=";"/></property>
    <property id="slot" caption="Slot" sysattr="33554440" undefinedif="-1"/>
    <property id="note" caption="Note" sysattr="33554441" type="string" visible="always" placeholder="None"/>
    <message id="slow" severity="info" visible="false">Unused.</message>
    <command id="erasefirmware"/>
  </group>
  <rules>
    <if><condition><eq sysattr="33554435" value="true"/></condition>
      <setprop id="cutoff" visible="true"/><setmsg id="slow" visible="true" severity="warning">Slower.</setmsg>
      <setcmd id="erasefirmware" enable="false"/></if>
    <if><condition><has sysattr="33554435"/></condition><setmsg id="slow" severity="error"/></if>
  </rules></item>)";

class SettingsView : public SettingsTest
{
protected:
    void InstallMeter(const std::string& moreAttributes = {})
    {
        Install(Meter + moreAttributes + "}}]}",
                {{L"m.binding.xml", R"(<binding sysexpert="sim"/>)"}, {L"m.def.xml", Definition}});
    }

    standin::NodePtr SelectMeter()
    {
        StartModule();
        LoadTree();
        return Select(L"Meter");
    }

    template <class T>
    T Stored(AttributeId id)
    {
        return std::get<T>(Framework().Device({L"sim", L"m"}).value().description.attributes.at(id));
    }

    // In their tab order, once the page has been painted.
    std::vector<HWND> Controls()
    {
        HWND view = Host().Selected().ActiveView()->window;
        ::ShowWindow(Front().MainWindow(), SW_SHOWNA);
        ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

        std::vector<HWND> controls;
        for (HWND next = ::GetNextDlgTabItem(view, nullptr, FALSE); next && std::ranges::count(controls, next) == 0;
             next = ::GetNextDlgTabItem(view, next, FALSE))
        {
            controls.push_back(next);
        }
        return controls;
    }
};

TEST_F(SettingsView, AppliesRulesToUnsavedEditsAndSavesOnlyWhatTheyLeaveWritable)
{
    InstallMeter();
    const standin::NodePtr meter = SelectMeter();
    EXPECT_THAT(PageLines(), ElementsAre(L"Input", L"  Rate: 25.0 Hz", L"  Filter: False", L"  Wiring: Plain",
                                         L"  Type: K", L"  Note: None", L"  [Erase Firmware...]"));

    Edit(L"filter", L"true");
    Edit(L"cutoff", L"99");
    EXPECT_THAT(PageLines(), ElementsAre(L"Input", L"  Rate: 25.0 Hz", L"  Filter: True (edited)",
                                         L"  Cut-Off: 99 (edited)", L"  Wiring: Plain", L"  Type: K", L"  Note: None",
                                         L"  warning: Slower.", L"  [Erase Firmware...] (disabled)"));
    EXPECT_EQ(Settings()->Run(L"erasefirmware"), L"The command is disabled.");

    Edit(L"filter", L"false");
    EXPECT_FALSE(meter->HasUnsavedChanges());

    Edit(L"rate", L"30.5");
    Do(meter, L"Save");
    EXPECT_EQ(Stored<UINT32>(0x2000001), 61u);
    EXPECT_EQ(Stored<double>(0x2000002), 1234.5);
}

TEST_F(SettingsView, SaysWhatItWantsWhenItRefusesAText)
{
    constexpr wchar_t RateComplaint[] = L"Enter a number in steps of 0.5: 1 to 100 Hz.";
    const struct
    {
        const wchar_t* property;
        const wchar_t* text;
        const wchar_t* complaint;
        UINT32 unsaved;
    } cases[] = {
        {L"rate", L" 100 ", L"", 1},
        {L"rate", L"100.5", RateComplaint, 0}, // and the edit before it is withdrawn
        {L"rate", L"0.5", RateComplaint, 0},
        {L"rate", L"1.2", RateComplaint, 0},
        {L"rate", L"5 Hz", RateComplaint, 0},
        {L"rate", L"nan", RateComplaint, 0},
        {L"rate", L"25", L"", 0},
        {L"wiring", L"isolated", L"", 1},
        {L"wiring", L"2", L"Choose one of: Plain, Isolated.", 0},
        {L"type", L"T", L"Choose one of: J, K.", 0},
        {L"note", L"x", L"The property is read-only.", 0},
        {L"cutoff", L"1", L"The page has no property \"cutoff\".", 0},
    };

    InstallMeter();
    SelectMeter();
    for (const auto& [property, text, complaint, unsaved] : cases)
    {
        SCOPED_TRACE(standin::ToUtf8(text));
        EXPECT_EQ(Settings()->Set(property, text), complaint);
        EXPECT_EQ(Settings()->UnsavedCount(), unsaved);
    }
}

TEST_F(SettingsView, KeepsEditsWhileTheDeviceChangesAndAfterAFailedSave)
{
    InstallMeter();
    const standin::NodePtr meter = SelectMeter();
    Edit(L"rate", L"40");
    Edit(L"type", L"J");

    // The host can be idle before the page has read the device again, so the test waits for the value itself.
    Framework().Change({L"sim", L"m"}, {{0x2000007, std::wstring(L"J")}, {0x2000005, UINT32{4}}});
    PumpUntil([&] { return Shown(L"wiring") == L"Isolated"; });
    WaitUntilIdle();
    EXPECT_EQ(StatusText(), L"info: 1 change is not saved yet.");

    Calls().Fail("Framework.CommitChanges");
    Do(meter, L"Save");
    EXPECT_THAT(StatusText(), StartsWith(L"error: The changes were not saved."));
    EXPECT_THAT(PageLines(), Contains(L"  Rate: 40.0 Hz (edited)"));
}

TEST_F(SettingsView, OffersSavingWhereTheToolbarDoesNot)
{
    InstallMeter(R"(, "0x1001000": true, "0x1002000": {"u32": 6}, "0x1039000": {"i32": 1}, "0x103A000": {"u32": 2},
                      "0x1071000": true)");
    SelectMeter();
    EXPECT_THAT(PageLines(), Not(Contains(L"[Save]")));

    Edit(L"rate", L"40");
    Press(L"Save");
    EXPECT_EQ(Stored<UINT32>(0x2000001), 80u);
}

TEST_F(SettingsView, SavingOnLeavingAsksWhatTheSaveCommandAsks)
{
    Start(Meter + std::string(R"(}, "calibrationPassword": "secret", "needPassword": ["0x2000001"]}]})"),
          {{L"m.binding.xml", R"(<binding sysexpert="sim"/>)"}, {L"m.def.xml", Definition}});
    const standin::NodePtr meter = Select(L"Meter");
    Edit(L"rate", L"40");

    Answer(L"Yes");
    Answer(L"Cancel");
    EXPECT_FALSE(Host().Selected().Select(Item(L"My System")));
    EXPECT_TRUE(meter->HasUnsavedChanges());

    Answer(L"Yes");
    Answer(L"secret");
    EXPECT_TRUE(Host().Selected().Select(Item(L"My System")));
    EXPECT_EQ(Stored<UINT32>(0x2000001), 80u);
}

TEST_F(SettingsView, RunsTheCommandsOfAGroupAndKeepsEachValueInsideItsArgument)
{
    Install(Meter + std::string(R"(, "0x2000009": "-a\" {Folder} \\"}}]})"),
            {{L"m.binding.xml", R"(<binding sysexpert="sim"/>)"}, {L"m.def.xml", R"(<item><group id="g">
      <command id="notes"><launch appid="notes" args="/open {Folder}\{note}">
        <regparam name="Folder"/><param name="note" sysattr="33554441"/></launch></command>
      <command id="page"><browse url="http://127.0.0.1/{type}"><param name="type" sysattr="33554439"/></browse></command>
      <command id="switch"><browse url="{note}"><param name="note" sysattr="33554441"/></browse></command>
    </group></item>)"}});
    const std::filesystem::path program = BinDir() / standin::LaunchedFileName;
    Registry().SetString(L"Software\\Qzarnel\\UIXML\\LaunchableApps\\notes", L"Path", program.c_str());
    Registry().SetString(L"Software\\Qzarnel\\UIXML\\LaunchableApps\\notes", L"Folder", L"C:\\My Notes");
    Registry().SetString(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", L"",
                         program.c_str());
    SelectMeter();

    const auto argumentsOf = [&](std::wstring_view command) {
        HWND window = nullptr;
        Press(command);
        PumpUntil([&] { return ::IsWindowVisible(window = ::FindWindowW(standin::LaunchedWindowClass, nullptr)); });
        std::wstring title = standin::WindowText(window);
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        return title;
    };
    EXPECT_EQ(argumentsOf(L"notes"), LR"([/open][C:\My Notes\-a" {Folder} \])");
    EXPECT_EQ(argumentsOf(L"page"), L"[http://127.0.0.1/K]");
    EXPECT_NE(Settings()->Run(L"switch"), L"");
}

TEST_F(SettingsView, ControlsFollowTheRulesWithoutDisturbingWhatIsBeingTyped)
{
    InstallMeter();
    const standin::NodePtr meter = SelectMeter();
    const std::vector<HWND> before = Controls();
    ASSERT_EQ(before.size(), 5u);
    HWND rate = before[0];

    ::SetWindowTextW(rate, L"25.");
    EXPECT_EQ(Controls(), before);
    EXPECT_EQ(standin::WindowText(rate), L"25.");
    ::SetWindowTextW(rate, L"25.5");
    ::SendMessageW(before[1], BM_CLICK, 0, 0);

    // The cut-off has come, and the disabled button is passed over.
    const std::vector<HWND> after = Controls();
    ASSERT_THAT(after, ElementsAre(rate, before[1], testing::_, before[2], before[3]));
    EXPECT_EQ(Settings()->UnsavedCount(), 2u);

    Do(meter, L"Revert");
    EXPECT_EQ(Controls(), before);
    EXPECT_EQ(standin::WindowText(rate), L"25.0");
    EXPECT_EQ(Button_GetCheck(before[1]), BST_UNCHECKED);
    ::ShowWindow(Front().MainWindow(), SW_HIDE);
}

} // namespace
} // namespace zx::test
