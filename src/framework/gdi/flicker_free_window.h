#pragma once

#include "winui/subclass.h"

// Makes the window that it is attached to paint without flicker: the background is never erased, and the window draws
// itself off screen (WM_PRINTCLIENT), from where the picture is copied in one step.
class CqzFlickerFreeWnd : public winui::Subclass
{
public:
    ~CqzFlickerFreeWnd() override;

    // What shows where the window draws nothing.
    void SetBackgroundSysColor(int index) noexcept { m_backgroundIndex = index; }

private:
    winui::MessageResult OnMessage(const winui::Message& message) override;
    void OnPaint() const;

    int m_backgroundIndex = COLOR_BTNFACE;
};
