#pragma once

#include "framework/views/display.h"
#include "winui/html/html_dialog.h"

// Shows the page that explains an item: from the address that the item gives, else from its HTML resource.
class CHelloHelpView : public CzxDisplay
{
public:
    explicit CHelloHelpView(CzxItemUI* owner) noexcept : m_owner(owner) {}

    // E_NOINTERFACE for an item that names no page.
    HRESULT ZvxCreateWindow(HWND parent) override;

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;
    bool CreatePageDialog() noexcept;

    CzxItemUI* m_owner;
    winui::HtmlDialog m_page;
};
