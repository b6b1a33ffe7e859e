#pragma once

#include "standins/host/core/front_end.h"
#include "standins/host/core/ui_thread.h"

#include <variant>

namespace standin
{

// A message box or a dialog, as it was shown.
struct Prompt
{
    std::wstring caption;
    std::wstring text;
    UINT type = 0; // of a message box
    bool isDialog = false;
};

// A front end with nobody at it: its main window is hidden, and it answers every message box, and every modal dialog
// that opens on its thread, from a queue. With no answer it cancels. There is one at a time.
class UnattendedFrontEnd : public FrontEnd, qz::pkw::Noncopyable
{
public:
    // Works the dialog that is open; one that it leaves open takes the next answer.
    using DialogAction = std::function<void(HWND dialog)>;

    // A text names a button ("Yes"), an entry of a popup menu or the report's file; for a dialog see DialogControls.
    // A box with nothing to choose takes only an answer that names its button.
    using Answer = std::variant<std::wstring, DialogAction>;

    UnattendedFrontEnd(std::function<void(const Prompt&)> onPrompt,
                       std::function<void(const std::wstring& problem)> onBadAnswer);
    ~UnattendedFrontEnd();

    void QueueAnswer(Answer answer) { m_answers.push_back(std::move(answer)); }
    void DropAnswers() noexcept { m_answers.clear(); }
    std::size_t UnusedAnswers() const noexcept { return m_answers.size(); }

    // The lines of the popup menu that the module last had shown.
    const std::vector<std::wstring>& LastPopupMenu() const noexcept { return m_lastPopupMenu; }

    HWND MainWindow() const noexcept override { return m_mainWindow.Get(); }
    HWND ViewParent() const noexcept override { return m_viewParent; }
    int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) override;
    std::optional<MenuEntry> ChooseFromMenu(const Menu& menu, POINT screenPosition) override;
    std::optional<std::filesystem::path> ChooseReportFile() override;

private:
    static LRESULT CALLBACK WatchForDialogs(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void OnDialog(HWND dialog);
    const std::wstring* NextText() const noexcept;
    std::optional<std::wstring> TakeText();

    const std::function<void(const Prompt&)> m_onPrompt;
    const std::function<void(const std::wstring&)> m_onBadAnswer;
    std::deque<Answer> m_answers;
    std::vector<std::wstring> m_lastPopupMenu;

    UiThread m_uiThread;
    OwnedWindow m_mainWindow;
    HWND m_viewParent;
    qz::pkw::osdep::UniqueResource<HHOOK, ::UnhookWindowsHookEx> m_hook;
};

} // namespace standin
