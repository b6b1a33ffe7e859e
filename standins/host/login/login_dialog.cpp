#include "standins/host/login/login_dialog.h"

#include "qz/pkw/scope_exit.h"
#include "standins/host/core/images.h"
#include "standins/host/core/text.h"
#include "standins/resources/host_dialogs.h"
#include "winui/dialog.h"

namespace standin
{
namespace
{

class LoginDialog : winui::Dialog
{
public:
    LoginDialog(const std::wstring& system, const LoginAttempt& attempt) : m_system(system), m_attempt(attempt) {}

    bool Ask(HWND owner) { return RunModal(::GetModuleHandleW(SharedLibraryName), IDD_LOGIN, owner) == IDOK; }

private:
    void OnInitDialog() override { ::SetWindowTextW(Handle(), (WindowText(Handle()) + L" - " + m_system).c_str()); }

    winui::MessageResult OnMessage(const winui::Message& message) override
    {
        if (message.id != WM_COMMAND || LOWORD(message.wParam) != IDOK || TryLogin())
            return std::nullopt;

        ::ShowWindow(Control(IDC_LOGIN_REFUSED), SW_SHOW);
        ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(IDC_LOGIN_PASSWORD)), TRUE);
        return 0;
    }

    bool TryLogin()
    {
        std::wstring password = WindowText(Control(IDC_LOGIN_PASSWORD));
        const qz::pkw::ScopeExit wipe([&] { ::SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t)); });
        ::SetWindowTextW(Control(IDC_LOGIN_PASSWORD), L"");
        return m_attempt(WindowText(Control(IDC_LOGIN_USER)), password);
    }

    const std::wstring& m_system;
    const LoginAttempt& m_attempt;
};

} // namespace

bool AskForLogin(HWND owner, const std::wstring& system, const LoginAttempt& attempt)
{
    return LoginDialog(system, attempt).Ask(owner);
}

} // namespace standin
