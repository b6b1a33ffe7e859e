#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace standin
{

// Reads and works an open dialog as a user would.
class DialogControls
{
public:
    explicit DialogControls(HWND dialog);

    // Its labels and choices, one a line.
    std::wstring Text() const;

    // It has one button and nothing to fill in.
    bool OnlyInforms() const noexcept { return m_buttons.size() == 1 && m_choices.empty() && m_fields.empty(); }

    // The steps of an answer are separated by '|'. Each is the label of the button to press last, or else the text for
    // the next field, or else part of the label of an option to choose. The default button is pressed when none is
    // named. False, with no button pressed, when a step fits nothing.
    bool Answer(std::wstring_view answer) const;

    bool HasButton(std::wstring_view label) const;
    void Cancel() const;

private:
    HWND FindButton(std::wstring_view label) const;
    bool Choose(std::wstring_view label) const;
    void Press(int id) const;

    HWND m_dialog;
    std::vector<HWND> m_texts; // labels and choices, in the dialog's order
    std::vector<HWND> m_buttons;
    std::vector<HWND> m_choices;
    std::vector<HWND> m_fields;
};

} // namespace standin
