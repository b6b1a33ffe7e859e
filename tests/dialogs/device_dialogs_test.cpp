/*
 * Runs the reset, delete, self-test and calibration password dialogs as real modal windows. A test
 * queues an answer with the unattended front end and then opens the dialog. The answer is either a
 * text naming the choice to take or a callback that gets the open window and works its controls.
 * What the user chose is read from the dialog object once DoModal has returned, while the caption
 * arrives through the front end's prompt callback.
 */
#include "devices/dialogs/choice_dialogs.h"
#include "devices/dialogs/password_dialogs.h"
#include "framework/module/window_messages.h"
#include "resources/resource_ids.h"
#include "standins/host/core/unattended_front_end.h"
#include "winui/subclass.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

// The bits combine into the mask of offered modes: 0x2 | 0x4 = 0x6 offers both.
constexpr UINT32 OffersIntermediate = 0x2;
constexpr UINT32 OffersFull = 0x4;

class DeviceDialogs : public testing::Test
{
protected:
    // The answer is what the user does with the open dialog.
    INT_PTR Run(CzxDeviceDlg& dialog, standin::UnattendedFrontEnd::Answer answer)
    {
        // Has to come before DoModal, which does not return until the dialog is closed.
        m_frontEnd.QueueAnswer(std::move(answer));
        return dialog.DoModal(m_frontEnd.MainWindow());
    }

    // Declared before the front end, whose callback writes to it. Members are destroyed in reverse
    // order, so the string outlives the callback.
    std::wstring m_caption;
    standin::UnattendedFrontEnd m_frontEnd{[this](const standin::Prompt& prompt) { m_caption = prompt.caption; },
                                           [](const std::wstring& problem) { ADD_FAILURE() << problem; }};
};

bool IsShown(HWND dialog, int id)
{
    // Reads the control's own style bit. IsWindowVisible would also ask whether the parents are
    // visible, and so mix in the state of the dialog itself.
    return (::GetWindowLongW(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool CanAccept(HWND dialog)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, IDOK));
}

// Sends the command straight to the dialog, so it arrives even when the button is disabled. The
// password test relies on this.
void Press(HWND dialog, int button)
{
    ::SendMessageW(dialog, WM_COMMAND, button, 0);
}

LONG TopOf(HWND dialog, int id)
{
    return winui::GetChildRect(::GetDlgItem(dialog, id)).top;
}

} // namespace

TEST_F(DeviceDialogs, ResetAndDeleteStartOnTheFirstChoiceAndAnswerTheOneTaken)
{
    CzxResetModeDlg reset(L"Dev1");
    EXPECT_EQ(Run(reset, L"Clear Software"), IDOK);
    EXPECT_EQ(reset.Mode(), DeviceResetMode::SoftwareSettings);
    // The same object is opened again after another choice was taken. Plain OK must give the first
    // choice, not the one remembered from the last run.
    EXPECT_EQ(Run(reset, L"OK"), IDOK);
    EXPECT_EQ(reset.Mode(), DeviceResetMode::Hardware);
    EXPECT_EQ(Run(reset, L"Cancel"), IDCANCEL);
    EXPECT_EQ(m_caption, L"Reset - Dev1");

    CzxDeleteDepsDlg remove(L"Dev1");
    EXPECT_EQ(Run(remove, L"Delete the associated"), IDOK);
    EXPECT_EQ(remove.Mode(), DeleteMode::WithDependents);
    EXPECT_EQ(Run(remove, L"OK"), IDOK);
    EXPECT_EQ(remove.Mode(), DeleteMode::KeepDependents);
    EXPECT_EQ(m_caption, L"Delete - Dev1");
}

TEST_F(DeviceDialogs, SelfTestAnswersEachMode)
{
    // Basic is reached by plain OK, without choosing anything, so it is the preselected mode. The
    // other two are each offered alone.
    const std::tuple<UINT32, const wchar_t*, SelfTestMode> cases[] = {
        {OffersIntermediate | OffersFull, L"OK", SelfTestMode::Basic},
        {OffersIntermediate, L"Intermediate", SelfTestMode::Intermediate},
        {OffersFull, L"Full", SelfTestMode::Full},
    };
    for (const auto& [offered, answer, mode] : cases)
    {
        CzxSelfTestModeDlg dialog(L"Dev1", offered);
        EXPECT_EQ(Run(dialog, answer), IDOK);
        EXPECT_EQ(dialog.Mode(), mode);
    }
}

TEST_F(DeviceDialogs, SelfTestClosesTheGapOfAModeThatIsNotOffered)
{
    struct Layout
    {
        bool showsIntermediate, showsFull;
        LONG intermediate, full, ok, height;
    };
    const auto layoutFor = [&](UINT32 offered) {
        Layout layout{};
        CzxSelfTestModeDlg dialog(L"Dev1", offered);
        // The controls exist only while the dialog is open, so they are measured in the callback
        // and the numbers copied out.
        Run(dialog, [&](HWND window) {
            RECT client{};
            ::GetClientRect(window, &client);
            layout = {IsShown(window, IDC_SELF_TEST_INTERMEDIATE),
                      IsShown(window, IDC_SELF_TEST_FULL),
                      TopOf(window, IDC_SELF_TEST_INTERMEDIATE),
                      TopOf(window, IDC_SELF_TEST_FULL),
                      TopOf(window, IDOK),
                      client.bottom};
            // The callback has to close the dialog itself, or DoModal would not return.
            Press(window, IDCANCEL);
        });
        return layout;
    };

    const Layout all = layoutFor(OffersIntermediate | OffersFull);
    const Layout noIntermediate = layoutFor(OffersFull);
    const Layout noFull = layoutFor(OffersIntermediate);
    EXPECT_TRUE(all.showsIntermediate && all.showsFull);
    EXPECT_TRUE(!noIntermediate.showsIntermediate && noIntermediate.showsFull);
    EXPECT_TRUE(noFull.showsIntermediate && !noFull.showsFull);
    // Full moves up into the place of the missing Intermediate, give or take one pixel.
    EXPECT_NEAR(noIntermediate.full, all.intermediate, 1);
    for (const Layout& shorter : {noIntermediate, noFull})
    {
        EXPECT_LT(shorter.height, all.height);
        // OK must move up by as much as the dialog shrinks. With a height of 200 and OK at 170, a
        // dialog of 180 needs OK at 150.
        EXPECT_EQ(shorter.height - shorter.ok, all.height - all.ok);
    }
}

TEST_F(DeviceDialogs, PasswordMustBeTypedAndTheHostKnowsWhileItIsAsked)
{
    struct Listener : winui::Subclass
    {
        winui::MessageResult OnMessage(const winui::Message& message) override
        {
            // Only notes the window handle. The empty result lets the message go on to the main
            // window's own handling.
            if (message.id == ZvxMessage::SetModalDialog)
                announced.push_back(reinterpret_cast<HWND>(message.lParam));
            return std::nullopt;
        }
        std::vector<HWND> announced;
    } host;
    host.Attach(m_frontEnd.MainWindow());

    HWND opened = nullptr;
    CzxCalPasswordDlg dialog(L"Dev1");
    const INT_PTR result = Run(dialog, [&](HWND window) {
        opened = window;
        // Nothing has been typed yet, so this OK must leave the dialog open; the steps below still
        // need its controls.
        Press(window, IDOK);
        ::SetDlgItemTextW(window, IDC_PASSWORD, L"x");
        ::SetDlgItemTextW(window, IDC_PASSWORD, L"");
        EXPECT_FALSE(CanAccept(window));
        ::SetDlgItemTextW(window, IDC_PASSWORD, L"s\u00E9cret");
        Press(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(dialog.Password(), L"s\u00E9cret");
    // One announcement with the dialog's handle when it opens and one with null when it is over,
    // in that order.
    EXPECT_THAT(host.announced, ElementsAre(opened, nullptr));
    EXPECT_EQ(m_caption, L"Calibration Password - Dev1");
}

TEST_F(DeviceDialogs, PasswordChangeNeedsAPasswordAndAnExactConfirmation)
{
    struct Case
    {
        const wchar_t *old, *chosen, *confirmed;
        bool acceptable;
    };
    CzxCalPasswordChangeDlg dialog(L"Dev1");
    Run(dialog, [&](HWND window) {
        // The cases share one open dialog, so the button has to follow each change in both
        // directions. An old password alone is enough, as is a new one alone if confirmed. "b"
        // against "B" fails because case counts. The last case must be acceptable, since OK is
        // pressed on its texts.
        for (const Case& each : {Case{L"a", L"", L"", true}, Case{L"", L"", L"", false}, Case{L"", L"b", L"b", true},
                                 Case{L"a", L"b", L"B", false}, Case{L"old", L"new", L"new", true}})
        {
            ::SetDlgItemTextW(window, IDC_PASSWORD, each.old);
            ::SetDlgItemTextW(window, IDC_NEW_PASSWORD, each.chosen);
            ::SetDlgItemTextW(window, IDC_CONFIRM_PASSWORD, each.confirmed);
            EXPECT_EQ(CanAccept(window), each.acceptable) << each.old << '|' << each.chosen << '|' << each.confirmed;
        }
        Press(window, IDOK);
    });
    EXPECT_STREQ(dialog.OldPassword(), L"old");
    EXPECT_STREQ(dialog.NewPassword(), L"new");
}

TEST_F(DeviceDialogs, PasswordChangeWarnsOfAMismatchOnlyWhenAFieldIsLeft)
{
    CzxCalPasswordChangeDlg dialog(L"Dev1");
    Run(dialog, [&](HWND window) {
        // Moves the focus before setting the text, so the field typed in before has been left by
        // the time this one changes.
        const auto type = [&](int field, const wchar_t* text) {
            ::SetFocus(::GetDlgItem(window, field));
            ::SetDlgItemTextW(window, field, text);
        };
        type(IDC_NEW_PASSWORD, L"new");
        type(IDC_CONFIRM_PASSWORD, L"ne");
        // "ne" does not match "new", but the confirmation still has the focus and may be
        // unfinished.
        EXPECT_FALSE(IsShown(window, IDC_PASSWORD_MISMATCH));
        type(IDC_PASSWORD, L"old");
        EXPECT_TRUE(IsShown(window, IDC_PASSWORD_MISMATCH));
        // A match takes the warning away at once, while the confirmation still has the focus.
        type(IDC_CONFIRM_PASSWORD, L"new");
        EXPECT_FALSE(IsShown(window, IDC_PASSWORD_MISMATCH));
        Press(window, IDCANCEL);
    });
    // A cancelled dialog hands out no new password, although one was typed.
    EXPECT_STREQ(dialog.NewPassword(), L"");
}
