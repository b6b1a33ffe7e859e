#include "standins/host/core/unattended_front_end.h"

#include "standins/host/core/dialog_controls.h"
#include "standins/host/core/text.h"

namespace standin
{
namespace
{

constexpr SIZE WindowSize{800, 600};

struct BoxButton
{
    UINT boxKind;
    std::wstring_view label;
    int id;
};

// The last of each kind is the one that changes least.
constexpr BoxButton BoxButtons[] = {
    {MB_OK, L"OK", IDOK},
    {MB_OKCANCEL, L"OK", IDOK},
    {MB_OKCANCEL, L"Cancel", IDCANCEL},
    {MB_ABORTRETRYIGNORE, L"Retry", IDRETRY},
    {MB_ABORTRETRYIGNORE, L"Ignore", IDIGNORE},
    {MB_ABORTRETRYIGNORE, L"Abort", IDABORT},
    {MB_YESNOCANCEL, L"Yes", IDYES},
    {MB_YESNOCANCEL, L"No", IDNO},
    {MB_YESNOCANCEL, L"Cancel", IDCANCEL},
    {MB_YESNO, L"Yes", IDYES},
    {MB_YESNO, L"No", IDNO},
    {MB_RETRYCANCEL, L"Retry", IDRETRY},
    {MB_RETRYCANCEL, L"Cancel", IDCANCEL},
};

UnattendedFrontEnd* g_current = nullptr;

HWND CreatePane(DWORD style, HWND parent)
{
    return ::CreateWindowW(WC_STATICW, parent ? L"" : HostName, style | WS_CLIPCHILDREN | SS_NOTIFY, 0, 0,
                           WindowSize.cx, WindowSize.cy, parent, nullptr, nullptr, nullptr);
}

} // namespace

UnattendedFrontEnd::UnattendedFrontEnd(std::function<void(const Prompt&)> onPrompt,
                                       std::function<void(const std::wstring&)> onBadAnswer)
    : m_onPrompt(std::move(onPrompt)), m_onBadAnswer(std::move(onBadAnswer)),
      m_mainWindow(CreatePane(WS_POPUP, nullptr)), m_viewParent(CreatePane(WS_CHILD | WS_VISIBLE, m_mainWindow.Get())),
      m_hook(::SetWindowsHookExW(WH_CALLWNDPROCRET, WatchForDialogs, nullptr, ::GetCurrentThreadId()))
{
    if (!m_viewParent || !m_hook)
        throw std::runtime_error("cannot create the main window");
    g_current = this;
}

UnattendedFrontEnd::~UnattendedFrontEnd()
{
    m_hook.Reset();
    g_current = nullptr;
}

int UnattendedFrontEnd::ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type)
{
    m_onPrompt({caption, text, type});

    const UINT kind = type & MB_TYPEMASK;
    const std::wstring* answer = NextText();
    int chosen = IDCANCEL;
    for (const BoxButton& button : BoxButtons)
    {
        if (button.boxKind != kind)
            continue;
        chosen = button.id;
        if (answer && LabelsMatch(*answer, button.label))
        {
            m_answers.pop_front();
            return chosen;
        }
    }
    if (answer && kind != MB_OK)
        m_onBadAnswer(L"the message box has no button \"" + *TakeText() + L'"');
    return chosen;
}

std::optional<MenuEntry> UnattendedFrontEnd::ChooseFromMenu(const Menu& menu, POINT)
{
    m_lastPopupMenu = MenuToLines(menu);
    const std::optional<std::wstring> answer = TakeText();
    const MenuEntry* entry = answer ? FindMenuEntry(menu, *answer) : nullptr;
    if (answer && !entry)
        m_onBadAnswer(L"the menu has no entry \"" + *answer + L'"');
    return entry ? std::optional(*entry) : std::nullopt;
}

std::optional<std::filesystem::path> UnattendedFrontEnd::ChooseReportFile()
{
    const std::optional<std::wstring> answer = TakeText();
    if (answer && LabelsMatch(*answer, L"Cancel"))
        return std::nullopt;
    return answer ? std::filesystem::path(*answer) : std::filesystem::temp_directory_path() / DefaultReportName;
}

// The dialog is answered from its own message loop.
LRESULT CALLBACK UnattendedFrontEnd::WatchForDialogs(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && !(::GetWindowLongW(call->hwnd, GWL_STYLE) & WS_CHILD))
        HostCall([&] { g_current->m_uiThread.Post([dialog = call->hwnd] { g_current->OnDialog(dialog); }); });
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A dialog hides when it ends. One that stays has refused its answer, and is asked again.
void UnattendedFrontEnd::OnDialog(HWND dialog)
{
    ::ShowWindow(dialog, SW_SHOW);
    while (::IsWindowVisible(dialog))
    {
        const DialogControls controls(dialog);
        m_onPrompt({.caption = WindowText(dialog), .text = controls.Text(), .isDialog = true});

        const std::wstring* text = NextText();
        if (m_answers.empty() || (controls.OnlyInforms() && !(text && controls.HasButton(*text))))
            return controls.Cancel();

        const Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        if (const auto* action = std::get_if<DialogAction>(&answer))
        {
            (*action)(dialog);
        }
        else if (!controls.Answer(std::get<std::wstring>(answer)))
        {
            m_onBadAnswer(L"the answer does not fit the dialog \"" + WindowText(dialog) + L'"');
            return controls.Cancel();
        }
    }
}

const std::wstring* UnattendedFrontEnd::NextText() const noexcept
{
    return m_answers.empty() ? nullptr : std::get_if<std::wstring>(&m_answers.front());
}

std::optional<std::wstring> UnattendedFrontEnd::TakeText()
{
    if (!NextText())
        return std::nullopt;
    std::wstring text = *NextText();
    m_answers.pop_front();
    return text;
}

} // namespace standin
