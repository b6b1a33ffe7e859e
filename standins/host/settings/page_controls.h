#pragma once

#include "standins/host/settings/page.h"

#include <map>

namespace standin::settings
{

// The controls of a page. Each pass over the page names those that it needs, in their tab order; one that the last
// pass had too stays as it is, with its focus and its caret.
class PageControls
{
public:
    struct Control
    {
        HWND window = nullptr;
        std::variant<PropertyRow, Table, CommandButton> subject;
        bool isNeeded = false;
        bool wasJustTypedIn = false; // the next pass leaves its text alone
    };

    void BeginPass(HWND parent, int scrolledBy, bool isEnabled);

    // Each takes the bounds on the page, and answers the height that the control has.
    int AddEditor(const PropertyRow& row, const RECT& bounds);
    int AddButton(const CommandButton& command, const RECT& bounds);
    int AddTable(const Table& table, POINT origin, int width);

    void EndPass();

    // Null for another window, and during a pass, whose changes to the controls are not the user's.
    Control* Find(HWND window);

    // What the editor holds, as the model takes it.
    static std::wstring TextOf(const Control& editor);

    // Their parent has destroyed them.
    void Forget() noexcept { m_controls.clear(); }

private:
    Control& Need(std::wstring key, const wchar_t* className, DWORD style, DWORD extendedStyle = 0);
    void Arrange(HWND window, const RECT& bounds, bool isEnabled);

    std::map<std::wstring, Control> m_controls;
    HWND m_parent = nullptr;
    HWND m_previous = nullptr;
    int m_scrolledBy = 0;
    bool m_isEnabled = true;
    bool m_isInPass = false;
};

} // namespace standin::settings
