#pragma once

#include "winui/html/html_dialog.h"

#include <string>

namespace standin
{

// A help page in a window of its own, which stays beside the host's until the user closes it.
class HelpWindow : winui::Window
{
public:
    void Show(HWND owner, const std::wstring& address);
    void Close() noexcept { Destroy(); }

    // Escape closes it. True when the message was that.
    bool Translate(const MSG& message) noexcept;

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;

    winui::HtmlDialog m_page;
};

} // namespace standin
