#pragma once

#include "standins/host/settings/drawing.h"
#include "winui/window.h"

namespace standin::settings
{

// The band above the page: the running operation, the last result, or the unsaved changes. Its window text says the
// same, for a screen reader.
class StatusStrip : public winui::Window
{
public:
    // Answers the height that the strip needs at that width.
    int Show(const Status& status, int width);

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;
    void ShowProgress(const Status& status, const RECT& bounds);

    Drawing m_drawing;
    Severity m_severity = Severity::None;
    HWND m_progress = nullptr;
    bool m_progressIsMeasured = false;
};

} // namespace standin::settings
