/*
 * Checks how browse and launch actions parsed from XML build their address, application path and
 * arguments from an item's attributes and the registry. The fixture writes an empty panel.exe into
 * a temporary folder, redirects the registry and parses an action as part of a command; the tests
 * register values under the key of the application "panel" and ask the action for its result. The
 * path has to be registered before a launch action is parsed, whereas the values for its arguments
 * are looked up when the arguments are requested.
 */
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/machine/redirected_registry.h"
#include "standins/machine/temp_folder.h"
#include "tests/uixml/documents.h"

#include <shellapi.h>

namespace
{

class Action : public testing::Test
{
protected:
    void Register(const wchar_t* name, const WideString& value) const { m_registry.SetString(m_key, name, value); }

    template <class Kind>
    IntrusivePtr<Kind> Parse(const std::string& action) const
    {
        const auto item = ParseItem("<command>" + action + "</command>", m_strategy.Get());
        // The cast throws if the XML gave another kind of action. The item is gone after the
        // return, so the returned pointer has to hold a reference of its own.
        return &dynamic_cast<Kind&>(*item->commands.at(0)->GetAction());
    }

    std::wstring TargetOf(const std::string& url, const std::string& parameters)
    {
        return Parse<BrowseAction>("<browse url='" + url + "'>" + parameters + "</browse>")->GetTarget(&m_item).Data();
    }

    // Members are initialized in the order of their declaration: the folder has to exist before
    // panel.exe is written into it.
    const TempFolder m_folder;
    const WideString m_program = m_folder.Write(L"panel.exe", "");
    const RedirectedRegistry m_registry;
    const WideString m_key = L"Software\\Qzarnel\\UIXML\\LaunchableApps\\panel";
    const IntrusivePtr<ILaunchStrategy> m_strategy = MakeIntrusive<DefaultWindowsLaunchStrategy>();
    FakeItem m_item{{5, 80}, {6, L"second"}};
};

} // namespace

TEST_F(Action, ReplacesOnlyNamesInBracesThatAreParameters)
{
    // Names are compared with regard to case, and braces without a known name stay as text. In
    // "{{port}}" the inner pair is replaced and the outer braces remain, which gives {80}.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"a {port} {other}", L"a 80 {other}"},
        {"{PORT}{port}", L"8080"},
        {"{{port}}", L"{80}"},
        {"{}}{port", L"{}}{port"},
        {"{a{b", L"{a{b"},
    };
    for (const auto& [url, target] : cases)
        EXPECT_EQ(TargetOf(url, "<param name='port' sysattr='5'/>"), target);
}

TEST_F(Action, FormatsAParameterAndIgnoresIncompleteOnes)
{
    // Expert b is at position 1, so attribute 5 becomes 6, which holds "second". Likewise n is 4 +
    // 1 = 5, hence 80 with its units. The parameter x names no attribute and r is a regparam in a
    // browse action; both keep their braces.
    m_item.AddExpert(L"a", 0).AddExpert(L"b", 0);
    EXPECT_EQ(TargetOf("{n} {e} {x} {r}", "<param name='n' sysattr='4' index='1'><numberformat units='V'/></param>"
                                          "<param name='x'><numberformat units='no'/></param><regparam name='r'/>"
                                          "<param name='e' sysattr='5' sysexpert='b'/>"),
              L"80V second {x} {r}");
}

TEST_F(Action, RefusesAnEmptyAddressAndAParameterWithoutAValue)
{
    EXPECT_THROW(TargetOf("", ""), exceptions::InvalidArgument);
    EXPECT_THROW(TargetOf("http://h/{p}", "<param name='p' sysattr='99'/>"), exceptions::InvalidArgument);
    EXPECT_THROW(Parse<BrowseAction>("<browse url='x{p}'><param name='p' sysattr='5'/></browse>")->GetTarget(nullptr),
                 exceptions::InvalidArgument);
}

TEST_F(Action, LaunchesARegisteredApplicationWithItsValues)
{
    Register(L"Path", m_program);
    const auto action =
        Parse<LaunchAction>("<launch appid='panel' args='{port} {mode}{port}'><regparam name='mode'/>"
                            "<param name='port' sysattr='5'/><param name='unused' sysattr='6'/></launch>");
    EXPECT_EQ(action->GetApplicationPath().View(), m_program.View());
    // The value "mode" is not registered yet. A launch action then refuses to give arguments,
    // where a browse action would leave the name in its braces.
    EXPECT_THROW(action->GetArguments(&m_item), exceptions::InvalidOperation);

    Register(L"mode", L"/t:");
    EXPECT_EQ(action->GetArguments(&m_item).View(), L"80 /t:80");
    // The parameter "unused" does not occur in args, so it is absent from the XML.
    EXPECT_EQ(XmlOf(*action), "<launch appid='panel' args='{port} {mode}{port}' ><regparam name='mode' />"
                              "<param name='port' sysattr='5' index='0' ></param></launch>");
}

TEST_F(Action, AValueOfTheItemArrivesAsItIsAndAddsNoArgument)
{
    Register(L"Path", m_program);
    const auto action = Parse<LaunchAction>("<launch appid='panel' args='/a:{v}; \"b {v}\" last'>"
                                            "<param name='v' sysattr='6'/></launch>");
    // These values hold what CommandLineToArgvW treats specially: blanks, tabs, quotation marks,
    // and backslashes in front of a quotation mark.
    for (const std::wstring value : {L"", L"x /evil", L"x\t/evil", L"\" /evil \"", L"x\\", L"a b\\\\", L"\\\" x"})
    {
        m_item.values[6] = WideString(value);
        int count = 0;
        // Splits the line as a started program would see it. The leading word takes the place of
        // the program name, which is split by other rules and skipped below. The array is a single
        // block that LocalFree releases.
        const qz::pkw::osdep::UniqueResource<wchar_t**, ::LocalFree> arguments(
            ::CommandLineToArgvW((L"program " + action->GetArguments(&m_item)).Data(), &count));
        EXPECT_THAT(std::vector<std::wstring>(arguments.Get() + 1, arguments.Get() + count),
                    testing::ElementsAre(L"/a:" + value + L";", L"b " + value, L"last"));
    }
}

TEST_F(Action, HasNothingToLaunchWhenThePathNamesNoFile)
{
    // A folder, a file that does not exist and a name of 259 characters can all be read from the
    // registry but name no file, so the action is empty and nothing is thrown. With one character
    // more the parse itself fails, as the next test shows.
    for (const WideString& path : {m_folder.Path(), m_folder.Path(L"gone.exe"), WideString(259, L'a')})
    {
        Register(L"Path", path);
        const auto action = Parse<LaunchAction>("<launch appid='panel'/>");
        EXPECT_EQ(action->GetApplicationPath().View(), L"");
        EXPECT_EQ(XmlOf(*action), "");
    }
}

TEST_F(Action, AnApplicationThatCannotBeLookedUpFailsTheDocument)
{
    EXPECT_THROW(Parse<LaunchAction>("<launch/>"), exceptions::InvalidArgument);
    EXPECT_THROW(Parse<LaunchAction>("<launch appid='panel'/>"), exceptions::InvalidOperation);

    Register(L"Path", WideString(260, L'a'));
    EXPECT_THROW(Parse<LaunchAction>("<launch appid='panel'/>"), exceptions::InvalidOperation);
    // Binary data of 520 bytes, the size of 260 wide characters, is refused in the same way.
    m_registry.SetValue(m_key, L"Path", REG_BINARY, std::string(520, 'a'));
    EXPECT_THROW(Parse<LaunchAction>("<launch appid='panel'/>"), exceptions::InvalidOperation);
}
