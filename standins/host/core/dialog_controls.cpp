#include "standins/host/core/dialog_controls.h"

#include "standins/host/core/menu.h"
#include "standins/host/core/text.h"

#include <commctrl.h>

#include <algorithm>
#include <ranges>

namespace standin
{
namespace
{

constexpr wchar_t StepSeparator = L'|';
constexpr int ClassNameCapacity = 64;

bool IsOfClass(HWND window, std::wstring_view className)
{
    wchar_t name[ClassNameCapacity]{};
    ::GetClassNameW(window, name, ClassNameCapacity);
    return EqualsIgnoringCase(name, className);
}

std::wstring LabelOf(HWND control)
{
    return WithoutAccessKey(WindowText(control));
}

} // namespace

DialogControls::DialogControls(HWND dialog) : m_dialog(dialog)
{
    for (HWND control = ::GetWindow(dialog, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT))
    {
        const LONG style = ::GetWindowLongW(control, GWL_STYLE);
        if (!(style & WS_VISIBLE))
            continue;

        if (IsOfClass(control, WC_EDITW) && !(style & ES_READONLY))
        {
            m_fields.push_back(control);
        }
        else if (IsOfClass(control, WC_STATICW) && (style & SS_TYPEMASK) != SS_ICON)
        {
            m_texts.push_back(control);
        }
        else if (IsOfClass(control, WC_BUTTONW) && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
        {
            m_buttons.push_back(control);
        }
        else if (IsOfClass(control, WC_BUTTONW) && (style & BS_TYPEMASK) != BS_GROUPBOX)
        {
            m_texts.push_back(control);
            m_choices.push_back(control);
        }
    }
}

std::wstring DialogControls::Text() const
{
    std::wstring text;
    for (HWND control : m_texts)
    {
        if (const std::wstring label = LabelOf(control); !label.empty())
            text += (text.empty() ? L"" : L"\n") + label;
    }
    return text;
}

bool DialogControls::Answer(std::wstring_view answer) const
{
    HWND button = nullptr;
    auto field = m_fields.begin();
    for (const auto part : std::views::split(answer, StepSeparator))
    {
        const std::wstring step(part.begin(), part.end());
        if (HWND named = FindButton(step))
            button = named;
        else if (field != m_fields.end())
            ::SetWindowTextW(*field++, step.c_str());
        else if (!Choose(step))
            return false;
    }

    Press(button ? ::GetDlgCtrlID(button) : LOWORD(::SendMessageW(m_dialog, DM_GETDEFID, 0, 0)));
    return true;
}

bool DialogControls::HasButton(std::wstring_view label) const
{
    return FindButton(label) != nullptr;
}

// A box without a way to cancel is closed by its last button.
void DialogControls::Cancel() const
{
    Press(::GetDlgItem(m_dialog, IDCANCEL) || m_buttons.empty() ? IDCANCEL : ::GetDlgCtrlID(m_buttons.back()));
}

HWND DialogControls::FindButton(std::wstring_view label) const
{
    const auto found =
        std::ranges::find_if(m_buttons, [&](HWND button) { return LabelsMatch(LabelOf(button), label); });
    return found != m_buttons.end() ? *found : nullptr;
}

bool DialogControls::Choose(std::wstring_view label) const
{
    const auto found =
        std::ranges::find_if(m_choices, [&](HWND choice) { return LabelOf(choice).find(label) != std::wstring::npos; });
    if (found == m_choices.end() || !::IsWindowEnabled(*found))
        return false;
    ::SendMessageW(*found, BM_CLICK, 0, 0);
    return true;
}

void DialogControls::Press(int id) const
{
    HWND button = ::GetDlgItem(m_dialog, id);
    if (!button || ::IsWindowEnabled(button))
        ::SendMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

} // namespace standin
