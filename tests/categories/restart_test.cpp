#include "qz/pkw/osdep/unique_handle.h"
#include "sdk/remote_system.h"
#include "tests/categories/category_test.h"

using namespace testing;
using namespace zx::test;

namespace
{

constexpr char ExitWindowsCall[] = "Host.ExitWindowsEx";

// The right of this process to shut the computer down, which starts out disabled.
class ShutdownPrivilege
{
public:
    ShutdownPrivilege()
    {
        ::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, m_token.Put());
        ::LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &m_id);
        TOKEN_PRIVILEGES disabled{1, {{m_id, 0}}};
        ::AdjustTokenPrivileges(m_token.Get(), FALSE, &disabled, 0, nullptr, nullptr);
    }

    bool IsEnabled() const
    {
        PRIVILEGE_SET wanted{1, PRIVILEGE_SET_ALL_NECESSARY, {{m_id, 0}}};
        BOOL enabled = FALSE;
        return ::PrivilegeCheck(m_token.Get(), &wanted, &enabled) && enabled;
    }

private:
    qz::pkw::osdep::UniqueHandle m_token;
    LUID m_id{};
};

// The module goes all the way to Windows, where the host's restart guard takes the call.
class Restart : public CategoryTest
{
protected:
    void SetUp() override { Open("{}"); }

    HRESULT Prompt(BOOL ask, const wchar_t* details = nullptr)
    {
        ClearRecords();
        return Query<IzxRemoteDeviceHelper>(Category(CategoryId::Root))->PromptRestart(ask, details, nullptr);
    }
};

TEST_F(Restart, YesAsksWindowsForAPlannedRebootWithThePrivilegeEnabled)
{
    const ShutdownPrivilege privilege;
    ASSERT_FALSE(privilege.IsEnabled());
    bool wasEnabled = false;
    Calls().OnCall(ExitWindowsCall, [&] { wasEnabled = privilege.IsEnabled(); });

    Answer(L"Yes");
    EXPECT_EQ(Prompt(TRUE, L"100%s sure"), S_OK);
    EXPECT_THAT(Calls().Arguments(ExitWindowsCall),
                ElementsAre(std::to_wstring(EWX_REBOOT) + L' ' + std::to_wstring(0x80040001)));
    EXPECT_TRUE(wasEnabled);
    EXPECT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"Additional information:\n100%s sure\n\nDo you want"),
                                           HasSubstr(L"asked to restart this computer")));
}

TEST_F(Restart, NoLeavesTheComputerAlone)
{
    for (const wchar_t* noDetails : {static_cast<const wchar_t*>(nullptr), L""})
    {
        Answer(L"No");
        EXPECT_EQ(Prompt(TRUE, noDetails), S_FALSE);
        EXPECT_EQ(Calls().Count(ExitWindowsCall), 0U);
        ASSERT_THAT(PromptTexts(), ElementsAre(HasSubstr(L"take effect.\n\nDo you want")));
        EXPECT_EQ(Prompts().front().caption, L"Save");
        EXPECT_EQ(Prompts().front().type, UINT{MB_YESNO | MB_ICONQUESTION});
    }
}

TEST_F(Restart, AQuestionThatCannotBeShownIsNoConsent)
{
    Calls().Fail("Host.MessageBox", E_OUTOFMEMORY);
    EXPECT_EQ(Prompt(TRUE), E_OUTOFMEMORY);
    EXPECT_EQ(Calls().Count(ExitWindowsCall), 0U);
}

TEST_F(Restart, ARefusalIsShownOnlyToAUserWhoWasAsked)
{
    const HRESULT refusal = HRESULT_FROM_WIN32(ERROR_PRIVILEGE_NOT_HELD);
    Calls().Fail(ExitWindowsCall, refusal);

    EXPECT_EQ(Prompt(FALSE), refusal);
    EXPECT_THAT(Prompts(), IsEmpty());

    Answer(L"Yes");
    EXPECT_EQ(Prompt(TRUE), refusal);
    EXPECT_THAT(PromptTexts(), ElementsAre(_, HasSubstr(L"problem restarting")));
}

} // namespace
