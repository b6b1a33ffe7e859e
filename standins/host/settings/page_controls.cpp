#include "standins/host/settings/page_controls.h"

#include "standins/host/core/look.h"
#include "standins/host/core/text.h"
#include "standins/host/settings/drawing.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace standin::settings
{
namespace
{

constexpr int DroppedHeight = 240;
constexpr int CellPadding = 20;
constexpr std::size_t MostRowsShown = 16;
constexpr wchar_t Checked[] = L"True";
constexpr wchar_t Unchecked[] = L"False";

std::wstring ReplaceEach(const std::wstring& text, wchar_t character, std::wstring_view replacement)
{
    std::wstring result;
    for (const wchar_t& own : text)
        result += own == character ? replacement : std::wstring_view(&own, 1);
    return result;
}

// A value that is none of the options is listed too, so that it shows.
Texts ChoicesOf(const PropertyRow& row)
{
    Texts choices = row.options;
    if (row.isDefined && std::ranges::count(choices, row.editText) == 0)
        choices.push_back(row.editText);
    return choices;
}

void ShowChoices(HWND box, const PropertyRow& row, const PropertyRow& shown)
{
    const Texts choices = ChoicesOf(row);
    if (choices != ChoicesOf(shown))
    {
        ComboBox_ResetContent(box);
        for (const std::wstring& choice : choices)
            ComboBox_AddString(box, choice.c_str());
    }
    const auto chosen = std::ranges::find(choices, row.editText);
    ComboBox_SetCurSel(box, chosen == choices.end() ? -1 : chosen - choices.begin());
}

void FillTable(HWND list, const Table& table)
{
    ListView_DeleteAllItems(list);
    while (ListView_DeleteColumn(list, 0))
    {
    }
    for (int column = 0; column < std::ssize(table.headers); ++column)
    {
        const LVCOLUMNW header{.mask = LVCF_TEXT, .pszText = const_cast<wchar_t*>(table.headers[column].c_str())};
        ListView_InsertColumn(list, column, &header);
    }
    for (int row = 0; row < std::ssize(table.rows); ++row)
    {
        const LVITEMW item{.iItem = row};
        ListView_InsertItem(list, &item);
        for (int column = 0; column < std::ssize(table.headers); ++column)
            ListView_SetItemText(list, row, column, const_cast<wchar_t*>(table.rows[row][column].c_str()));
    }
}

// The columns share the width in the measure of their longest texts.
void FitColumns(HWND list, const Table& table)
{
    std::vector<int> widths;
    for (std::size_t column = 0; column < table.headers.size(); ++column)
    {
        LONG widest = Drawing::Measure(table.headers[column], TextFont()).cx;
        for (const Texts& cells : table.rows)
            widest = std::max(widest, Drawing::Measure(cells[column], TextFont()).cx);
        widths.push_back(widest + Scaled(CellPadding));
    }

    RECT area{};
    ::GetClientRect(list, &area);
    int wanted = std::accumulate(widths.begin(), widths.end(), 0);
    for (int column = 0, left = area.right; column < std::ssize(widths); wanted -= widths[column++])
    {
        const int width = ::MulDiv(left, widths[column], wanted);
        ListView_SetColumnWidth(list, column, width);
        left -= width;
    }
}

} // namespace

void PageControls::BeginPass(HWND parent, int scrolledBy, bool isEnabled)
{
    m_parent = parent;
    m_previous = HWND_TOP;
    m_scrolledBy = scrolledBy;
    m_isEnabled = isEnabled;
    m_isInPass = true;
    for (auto& [key, control] : m_controls)
        control.isNeeded = false;
}

int PageControls::AddEditor(const PropertyRow& row, const RECT& bounds)
{
    struct Kind
    {
        const wchar_t* className;
        DWORD style;
        DWORD extendedStyle;
    };
    // In the order of Editor.
    static constexpr Kind Kinds[] = {
        {},
        {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {WC_EDITW, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE},
        {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0},
        {WC_BUTTONW, BS_AUTOCHECKBOX | BS_NOTIFY, 0},
    };

    const auto index = static_cast<std::size_t>(row.editor);
    const Kind& kind = Kinds[index];
    Control& control = Need(std::to_wstring(index) + L':' + std::to_wstring(row.attribute), kind.className, kind.style,
                            kind.extendedStyle);

    RECT place = bounds;
    if (row.editor == Editor::Options)
    {
        ShowChoices(control.window, row, std::get<PropertyRow>(control.subject));
        place.bottom += Scaled(DroppedHeight);
    }
    else if (row.editor == Editor::CheckBox)
    {
        Button_SetCheck(control.window, row.editText == Checked ? BST_CHECKED : BST_UNCHECKED);
    }
    else if (!std::exchange(control.wasJustTypedIn, false))
    {
        SetTextIfChanged(control.window, ReplaceEach(row.editText, L'\n', L"\r\n"));
        Edit_SetCueBannerText(control.window, row.isDefined ? L"" : row.text.c_str());
    }
    control.subject = row;
    Arrange(control.window, place, m_isEnabled);
    return bounds.bottom - bounds.top;
}

int PageControls::AddButton(const CommandButton& command, const RECT& bounds)
{
    Control& control = Need(L"command:" + command.id, WC_BUTTONW, BS_PUSHBUTTON | BS_NOTIFY);
    control.subject = command;
    SetTextIfChanged(control.window, ReplaceEach(command.caption, L'&', L"&&"));
    Arrange(control.window, bounds, m_isEnabled && command.isEnabled);
    return bounds.bottom - bounds.top;
}

int PageControls::AddTable(const Table& table, POINT origin, int width)
{
    Control& control = Need(L"table", WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, WS_EX_CLIENTEDGE);
    HWND list = control.window;
    const auto* shown = std::get_if<Table>(&control.subject);
    if (!shown)
    {
        ::SetWindowTheme(list, L"Explorer", nullptr);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    }
    const bool isChanged = !shown || *shown != table;
    if (isChanged)
        FillTable(list, table);
    control.subject = table;

    RECT row{};
    ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
    HWND header = ListView_GetHeader(list);
    RECT room{0, 0, width, SHRT_MAX};
    WINDOWPOS headerPlace{};
    HDLAYOUT headerLayout{&room, &headerPlace};
    Header_Layout(header, &headerLayout);
    const int edges = 4 * ::GetSystemMetrics(SM_CYEDGE);
    const int height = headerPlace.cy + std::min(table.rows.size(), MostRowsShown) * (row.bottom - row.top) + edges;

    // Columns that are too wide for the new bounds would bring up scroll bars.
    const RECT before = winui::GetChildRect(list);
    const bool needsFitting = isChanged || before.right - before.left != width;
    for (int column = 0; needsFitting && column < std::ssize(table.headers); ++column)
        ListView_SetColumnWidth(list, column, 0);
    Arrange(list, {origin.x, origin.y, origin.x + width, origin.y + height}, true);
    if (needsFitting)
        FitColumns(list, table);
    return height;
}

void PageControls::EndPass()
{
    std::erase_if(m_controls, [this](const auto& entry) {
        if (entry.second.isNeeded)
            return false;
        if (::GetFocus() == entry.second.window)
            ::SetFocus(m_parent);
        ::DestroyWindow(entry.second.window);
        return true;
    });
    m_isInPass = false;
}

PageControls::Control* PageControls::Find(HWND window)
{
    const auto found = std::ranges::find(m_controls, window, [](const auto& entry) { return entry.second.window; });
    return found != m_controls.end() && !m_isInPass ? &found->second : nullptr;
}

std::wstring PageControls::TextOf(const Control& editor)
{
    const PropertyRow& row = std::get<PropertyRow>(editor.subject);
    if (row.editor == Editor::CheckBox)
        return Button_GetCheck(editor.window) == BST_CHECKED ? Checked : Unchecked;
    if (row.editor == Editor::Options)
        return ChoicesOf(row).at(ComboBox_GetCurSel(editor.window));
    return ReplaceEach(WindowText(editor.window), L'\r', L"");
}

// A key that the pass has used already stands for the next of its kind.
PageControls::Control& PageControls::Need(std::wstring key, const wchar_t* className, DWORD style, DWORD extendedStyle)
{
    while (m_controls[key].isNeeded)
        key += L'+';

    Control& control = m_controls[key];
    if (!control.window)
        control.window = CreateChild(m_parent, className, style | WS_TABSTOP, extendedStyle);
    control.isNeeded = true;
    return control;
}

// A disabled control would keep the focus, and swallow every key.
void PageControls::Arrange(HWND window, const RECT& bounds, bool isEnabled)
{
    if (!isEnabled && ::GetFocus() == window)
        ::SetFocus(m_parent);
    ::EnableWindow(window, isEnabled);
    ::SetWindowPos(window, std::exchange(m_previous, window), bounds.left, bounds.top - m_scrolledBy,
                   bounds.right - bounds.left, bounds.bottom - bounds.top, SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

} // namespace standin::settings
