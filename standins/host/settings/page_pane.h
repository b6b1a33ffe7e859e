#pragma once

#include "standins/host/settings/drawing.h"
#include "standins/host/settings/page_controls.h"
#include "standins/host/settings/settings_model.h"
#include "winui/window.h"

#include <commctrl.h>

namespace standin::settings
{

// The model's page, in a window that scrolls. It is laid out only when it is about to be painted, so that a run of
// changes costs one pass, and no control is destroyed within its own notification.
class PagePane : public winui::Window
{
public:
    using CommandHandler = std::function<void(const std::wstring& id)>;

    PagePane(SettingsModel& model, CommandHandler onCommand) : m_model(model), m_onCommand(std::move(onCommand)) {}

    void Invalidate();

    // Gives it to the first control.
    void TakeFocus();

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;
    void OnCommand(HWND window, UINT notification);
    void OnNotify(const NMHDR& notification);

    void EnsureLayout();
    void Scroll(int request);
    void ScrollTo(int position);
    void Reveal(HWND control);
    SIZE ClientSize() const;

    SettingsModel& m_model;
    const CommandHandler m_onCommand;
    Drawing m_drawing;
    PageControls m_controls;
    bool m_isStale = true;
    int m_height = 0;
    int m_scrolledBy = 0;
};

} // namespace standin::settings
