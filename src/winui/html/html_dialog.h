#pragma once

#include "winui/dialog.h"
#include "winui/html/page_viewer.h"

#include <memory>

namespace winui
{

// A modeless child dialog that is filled by an HTML page. It hosts the system's browser control where there is an HTML
// engine, and shows the page as formatted text elsewhere.
class HtmlDialog : public Dialog
{
public:
    // The host flags are DOCHOSTUIFLAG bits. False when the dialog cannot be created.
    bool Create(HWND parent, DWORD hostFlags) noexcept;

    // A page that cannot be loaded leaves the dialog without one.
    void Navigate(const wchar_t* address) noexcept;
    void LoadFromResource(UINT id) noexcept;

private:
    MessageResult OnMessage(const Message& message) override;

    std::unique_ptr<PageViewer> m_viewer;
};

} // namespace winui
