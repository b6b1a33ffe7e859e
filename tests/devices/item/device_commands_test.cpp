/*
 * Starts a device item from small XML definitions and checks the commands it offers in menu and
 * toolbar, and what its launch and browse actions do when run. The menu tests change attributes,
 * rules or definition files and read the menu again, with recorded item events showing whether the
 * host was told to rebuild. The action tests register one helper program both as browser and as
 * application, run the command "Run" and read the received arguments back from that program's
 * window title. Definitions, documents and registry entries are prepared before the program under
 * test is launched, and answers to prompts are queued before the action that asks.
 */
#include "sdk/command_ids.h"
#include "sdk/shared_resources.h"
#include "standins/launched/launched.h"
#include "tests/support/host/device_item_fixture.h"
#include "winui/dialog.h"

using namespace testing;
using namespace zx::test;

namespace
{

// The id doubles as the caption, and both go into the XML unescaped. A caller must escape them
// itself: "Tips &amp; Tricks" here is "Tips & Tricks" in the menu.
std::string BrowseCommand(const std::string& id, const std::string& attributes = {})
{
    return "<command id='" + id + "' caption='" + id + "' " + attributes +
           "><browse url='http://127.0.0.1/'/></command>";
}

class DeviceMenus : public DeviceItemTest
{
protected:
    // Two bits, and an event must carry both to count. Inside the class this name hides the single
    // flag of the same name in ItemEvent.
    static constexpr UINT32 CommandsChanged = ItemEvent::CommandsChanged | ItemEvent::Posted;

    bool WasToldToRebuild()
    {
        const std::vector<UINT32> events = EventsOf(Device());
        // Comparing the masked value with the whole mask demands both bits yet tolerates further
        // ones, such as a changed icon reported in the same event.
        return std::ranges::any_of(events, [](UINT32 each) { return (each & CommandsChanged) == CommandsChanged; });
    }
};

class DeviceActions : public DeviceItemTest
{
protected:
    // The definition below names this attribute in decimal: 0x3003000 is 50343936. Change both
    // together, or "{text}" no longer follows the attribute.
    static constexpr AttributeId Text = 0x3003000;

    // The action's "{text}" is the attribute Text. The program is both the browser and the application "panel".
    void StartWithAction(const std::string& kind, const std::string& attributes)
    {
        // The kind is both the opening and the closing tag, so "launch" gives <launch
        // ...>...</launch>. The attributes must use quotes that suit XML, since they are inserted
        // as they are.
        InstallDevice({.definition = "<command id='run' caption='Run'><" + kind + ' ' + attributes +
                                     "><param name='text' sysattr='50343936'/></" + kind + "></command>"});
        const WideString program = (standin::ProgramFolder() / standin::LaunchedFileName).c_str();
        Registry().SetString(L"Software\\Qzarnel\\UIXML\\LaunchableApps\\panel", L"Path", program);
        Registry().SetString(BrowserKey, L"", program);
        Launch();
    }

    // The arguments that the program got.
    std::wstring Run(const std::wstring& text)
    {
        // The text must be set before the command runs, because the action takes the attribute's
        // value at that moment. No window of an earlier run may be left, or the wait would end on
        // it and return its old title.
        Change({{Text, text}});
        Do(Device(), L"Run");
        // The program starts in a process of its own, so its window appears some time later. Until
        // then the handle is null, for which IsWindowVisible is false, and pumping goes on.
        PumpUntil([] { return ::IsWindowVisible(Application()); });
        return std::wstring(winui::GetText(Application()).View());
    }

    void CloseApplication()
    {
        ::PostMessageW(Application(), WM_CLOSE, 0, 0);
        // Posting returns before the window has closed. Waiting for it to vanish keeps the next
        // Run() from finding it.
        PumpUntil([] { return !Application(); });
    }

    // The window is looked up anew on each call, so the result turns from null to a handle and
    // back as the program comes and goes.
    static HWND Application() { return ::FindWindowW(standin::LaunchedWindowClass, nullptr); }

    static constexpr wchar_t BrowserKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
};

} // namespace

TEST_F(DeviceMenus, OfferTheBuiltInCommandsThenThoseOfTheDefinition)
{
    // The definition lists its commands out of order: "First" has order 1, "Tips" 2 and "Off" 3,
    // and that is how they must appear. "Hidden" must be dropped, while "Off" stays visible but
    // disabled.
    StartDevice({.definition = BrowseCommand("Tips &amp; Tricks", "order='2'") + BrowseCommand("First", "order='1'") +
                               BrowseCommand("Hidden", "visible='false'") +
                               BrowseCommand("Off", "order='3' enable='false'") + BrowseCommand("userdocumentation")});

    // The id "userdocumentation" moves that command into the Help submenu, which the two leading
    // spaces show.
    EXPECT_THAT(MenuOf(Device()), ElementsAre(L"Reset", L"Self-Test", L"Self-Calibrate", L"Rename", L"Delete", L"First",
                                              L"Tips & Tricks", L"Off (disabled)", L"Help", L"  userdocumentation"));
    // The toolbar has Save and Refresh in front, and leaves out Rename, Delete and the Help
    // entries.
    EXPECT_THAT(ToolbarOf(Device()), ElementsAre(L"Save (disabled)", L"Refresh", L"Reset", L"Self-Test",
                                                 L"Self-Calibrate", L"First", L"Tips & Tricks", L"Off (disabled)"));
    EXPECT_EQ(standin::FindCommand(Device().Get(), L"First")->icon, standin::LoadSharedIcon(SharedIcon::Browse));
}

TEST_F(DeviceMenus, OfferOnlyTheFirst32CommandsOfTheDefinition)
{
    std::string commands;
    // This makes 40 commands, c10 to c49, ordered by number. The first 32 are c10 to c41, so c41
    // is the last to fit and c42 the first left out.
    for (int i = 10; i < 50; ++i)
        commands += BrowseCommand("c" + std::to_string(i), "order='" + std::to_string(i) + "'");
    StartDevice({.definition = commands});
    EXPECT_THAT(MenuOf(Device()), AllOf(Contains(L"c41"), Not(Contains(L"c42"))));
}

TEST_F(DeviceMenus, HoldRevertInPlaceOfRefreshWhileThereAreUnsavedChanges)
{
    StartDevice();
    // The command object is taken while it still means Refresh, and is used again after the state
    // has changed, as by a toolbar built earlier.
    const auto refresh = standin::FindCommand(Device().Get(), L"Refresh");
    EXPECT_TRUE(refresh->IsEnabled());
    // Without this check, an event left over from the start could satisfy the later one.
    EXPECT_FALSE(WasToldToRebuild());

    Uixml()->SetUnsavedChangeCount(2);
    // The result does not matter. The query is made as a host would make it when updating its
    // buttons, and the rebuild event is looked for afterwards.
    refresh->IsEnabled();
    EXPECT_TRUE(WasToldToRebuild());
    // The three wildcards are the device's other buttons. They fix the length at five, so Refresh
    // cannot remain beside Revert.
    EXPECT_THAT(ToolbarOf(Device()), ElementsAre(L"Save", L"Revert", _, _, _));
}

TEST_F(DeviceMenus, FollowTheRulesAndTheAttributes)
{
    // The switch reads attribute 50339840, which the test moves through Mode. Case 1 hides two
    // commands and disables a third, case 2 disables another, and other values match no case.
    StartDevice({.definition = BrowseCommand("a") + BrowseCommand("b") + R"(
        <rules><switch sysattr="50339840">
          <case value="1"><setcmd id="reset" visible="false"/><setcmd id="a" visible="false"/>
                          <setcmd id="b" enable="false"/></case>
          <case value="2"><setcmd id="selftest" enable="false"/></case>
        </switch></rules>)"});
    const Lines usual = MenuOf(Device());

    Change({{Mode, 1}, {attr::CanDelete, false}});
    EXPECT_TRUE(WasToldToRebuild());
    // Reset and "a" are hidden by case 1, while Delete is missing because of the attribute and not
    // because of a rule.
    EXPECT_THAT(MenuOf(Device()), ElementsAre(L"Self-Test", L"Self-Calibrate", L"Rename", L"b (disabled)"));

    // Moving straight from case 1 to case 2 shows that the effects of the old case are taken back:
    // Reset, "a" and "b" return as Self-Test becomes disabled.
    Change({{Mode, 2}, {attr::CanDelete, true}});
    EXPECT_THAT(MenuOf(Device()), IsSupersetOf({L"Reset", L"Self-Test (disabled)", L"a", L"b"}));

    Change({{Mode, 0}});
    EXPECT_EQ(MenuOf(Device()), usual);
}

TEST_F(DeviceMenus, SurviveAConditionThatCannotBeEvaluated)
{
    // The condition compares a numeric attribute with text that is no number, so it has no answer
    // once the attribute has a value.
    StartDevice({.definition = R"(
        <rules><if><condition><eq sysattr="50343936" value="no number"/></condition>
                   <setcmd id="reset" visible="false"/></if></rules>)"});
    const Lines usual = MenuOf(Device());
    Change({{0x3003000, 1.5}});
    // The change above raises events of its own. They are cleared so that the exact list below
    // covers the single notification that follows.
    ClearRecords();

    EXPECT_EQ(DeviceAs<IzxcDataViewCarrier>()->NotifyDataChanged(), S_FALSE);
    // The icon bit is there but no command bit: a rule that cannot be evaluated leaves the
    // commands as they were.
    EXPECT_THAT(EventsOf(Device()), ElementsAre(ItemEvent::IconChanged | ItemEvent::Posted));
    EXPECT_EQ(MenuOf(Device()), usual);
}

TEST_F(DeviceMenus, NeedNoDocumentOnceTheDefinitionIsThereAndRetryUntilThen)
{
    StartDevice({.definition = "<unclosed>"});
    EXPECT_THAT(MenuOf(Device()), IsEmpty());

    // The broken file is replaced while the program runs, and the next menu request must pick it
    // up without a restart.
    WriteDocument(L"adc.def.xml", "<item><command id='reset'/></item>");
    EXPECT_THAT(MenuOf(Device()), ElementsAre(L"Reset", L"Rename", L"Delete"));

    // If this document were read, Reset would be gone. The unchanged menu and the empty list of
    // framework calls show that the loaded definition is kept.
    WriteDocument(L"adc.def.xml", "<item/>");
    ClearRecords();
    EXPECT_THAT(MenuOf(Device()), ElementsAre(L"Reset", L"Rename", L"Delete"));
    EXPECT_THAT(Calls().Names("Framework."), IsEmpty());
}

TEST_F(DeviceMenus, AskARemoteSystemForItsDefinitionOnce)
{
    StartDevice({.remote = true});
    const standin::HttpServer& server = Host().Installed().Server(RemoteName).web.Http();
    const standin::HttpServer& locator = Host().Installed().Server(RemoteName).locator.Http();
    const Lines menu = MenuOf(Device());
    EXPECT_THAT(menu, Contains(L"Self-Test"));
    EXPECT_EQ(server.CountRequests(standin::DefinitionsTarget), 1U);

    // Requests to both servers are added up, so that a second lookup through the locator would be
    // noticed as well as a second download.
    const std::size_t requests = server.Requests().size() + locator.Requests().size();
    ClearRecords();
    EXPECT_EQ(MenuOf(Device()), menu);
    EXPECT_THAT(ToolbarOf(Device()), Contains(L"Self-Test"));
    EXPECT_EQ(server.Requests().size() + locator.Requests().size(), requests);
    EXPECT_THAT(Calls().Names("Framework."), IsEmpty());
}

TEST_F(DeviceMenus, FilterTheCommandsOfOtherPlugInsThatTheDeviceHasItself)
{
    StartDevice();
    Change({{attr::CanDelete, false}});
    // Returns the action and the replacement command, or nothing when the filter answers with a
    // result other than S_OK. The last two expectations therefore mean "leave this command alone".
    const auto filter = [&](const GUID& command) {
        const MenuItemRecord record{.command = {command}};
        std::pair<FilterAction, GUID> verdict;
        const HRESULT result = DeviceAs<IzxCommandFilter>()->FilterCommand(&record, &verdict.first, &verdict.second);
        return result == S_OK ? std::optional(verdict) : std::nullopt;
    };

    // A removed command has no replacement, hence the null GUID. The next one is redirected to the
    // device's own Save.
    EXPECT_THAT(filter("{B6E9C35F-07F9-4C26-A28D-BBF9E4955D24}"_guid), Optional(Pair(FilterAction::Remove, GUID_NULL)));
    EXPECT_THAT(filter("{BE13530B-1080-4B5C-AE76-D0954DABDB68}"_guid),
                Optional(Pair(FilterAction::ReplaceAndRedirect, CommandGuid::Save)));
    EXPECT_FALSE(filter("{01AB5A1A-99AC-43A8-A459-FC9BA315ECE1}"_guid)) << "the device cannot be deleted";
    EXPECT_FALSE(filter(CommandGuid::Import));
}

TEST_F(DeviceMenus, HaveKeysForRenameAndDelete)
{
    StartDevice();
    EXPECT_EQ(Device()->ItemUI()->HandleKeyMessage(WM_KEYUP, VK_F2, 0), S_FALSE);
    EXPECT_EQ(Device()->ItemUI()->HandleKeyMessage(WM_KEYDOWN, VK_F2, 0), S_OK);
    // The key-up before it must not have started a rename, so the count is one after two messages.
    EXPECT_EQ(Calls().Count("Host.StartRename"), 1U);

    Answer(L"No");
    // The key counts as handled even though the user answers No.
    EXPECT_EQ(Device()->ItemUI()->HandleKeyMessage(WM_KEYDOWN, VK_DELETE, 0), S_OK);
}

TEST_F(DeviceActions, KeepAValueInsideItsArgumentAndOfferToCloseTheApplicationAtExit)
{
    // The text is inserted once between quotes and once bare, because both places must keep it
    // within one argument.
    StartWithAction("launch", R"(appid="panel" args='/name "{text}" /bare:{text} /last')");
    for (const std::wstring text : {LR"(a" /erase "b)", LR"(C:\my files\)", LR"(x\" y)"})
    {
        EXPECT_EQ(Run(text), L"[/name][" + text + L"][/bare:" + text + L"][/last]");
        CloseApplication();
    }

    // This instance is left running on purpose, for the exit prompt must name it by its title and
    // the answer Yes must close it.
    const std::wstring title = Run(L"plain");
    Answer(L"Yes");
    EXPECT_TRUE(Host().ConfirmExit(false));
    EXPECT_NE(PromptTexts().at(0).find(title), std::wstring::npos);
    PumpUntil([] { return !Application(); });
}

TEST_F(DeviceActions, SayWhenAnApplicationCannotBeLaunched)
{
    StartWithAction("launch", R"(appid="panel" args="{text}")");
    // The command is run directly and not through Run(), which would set the text and then wait
    // for a window that does not come.
    Do(Device(), L"Run");
    EXPECT_THAT(PromptTexts(), ElementsAre(L"There was a problem launching the requested application."));
}

TEST_F(DeviceActions, GiveTheBrowserOneAddressAndNeverASwitch)
{
    StartWithAction("browse", R"(url="{text}")");
    // A quote in the address becomes %22, so it cannot end the argument. The spaces and the final
    // backslash arrive unchanged, still inside one bracket pair.
    EXPECT_EQ(Run(LR"(http://127.0.0.1/a b" -k\)"), LR"([http://127.0.0.1/a b%22 -k\])");
    CloseApplication();

    // A leading dash, a slash after a space and an empty text are refused as addresses, each with
    // a prompt.
    for (const std::wstring address : {L"-k", L" /k", L""})
    {
        Change({{Text, address}});
        Do(Device(), L"Run");
    }
    Change({{Text, L"http://127.0.0.1/"}});
    // The address is valid now, but no browser is registered. This adds the fourth prompt to the
    // three from the loop.
    Registry().DeleteValue(BrowserKey, L"");
    Do(Device(), L"Run");
    EXPECT_EQ(PromptTexts(), Lines(4, L"There was a problem opening the requested page."));
}
