#include "standins/host/settings/page_layout.h"

#include "standins/host/core/look.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

// In pixels at 96 per inch.
constexpr int NarrowestPage = 160;
constexpr int WidestPage = 720;
constexpr int NarrowestCaptions = 130;
constexpr int EditorWidth = 220;
constexpr int NarrowestButton = 110;
constexpr int ButtonPadding = 12;
constexpr int ControlPadding = 4; // above and below a control's text
constexpr int RowGap = 4;
constexpr int ColumnGap = 12;
constexpr int GroupGap = 14;
constexpr int NoticePadding = 7;
constexpr int EditMarkWidth = 3;
constexpr int EditMarkGap = 6;

constexpr int MultilineRows = 3;
constexpr int RulePercent = 45;
constexpr int NoticePercent = 14;

class PageLayout
{
public:
    PageLayout(const Page& page, int width, Drawing& drawing, PageControls& controls)
        : m_drawing(drawing), m_controls(controls),
          m_right(m_left + std::clamp(width - 2 * m_left, Scaled(NarrowestPage), Scaled(WidestPage))),
          m_values(m_left + std::min(WidestCaption(page) + Scaled(ColumnGap), (m_right - m_left) * 2 / 5))
    {
    }

    void Add(const Group& group)
    {
        m_y += Scaled(GroupGap);
        if (!group.caption.empty())
        {
            m_y += m_drawing.AddText(group.caption, BoldInk(), {m_left, m_y}, m_right - m_left) + Scaled(RowGap);
            m_drawing.AddBar({m_left, m_y, m_right, m_y + 1}, Tint(AccentOf(Severity::None), RulePercent));
            m_y += 1 + Scaled(RowGap);
        }
        for (const auto& content : group.contents)
            std::visit([this](const auto& part) { Add(part); }, content);
        for (const Notice& message : group.messages)
            Add(message);
        Add(group.commands);
    }

    int Height() const noexcept { return m_y + m_left; }

private:
    // In bold, so that the column stays when a property is edited.
    static int WidestCaption(const Page& page)
    {
        int widest = Scaled(NarrowestCaptions);
        for (const Group& group : page.groups)
        {
            for (const auto& content : group.contents)
            {
                if (const auto* row = std::get_if<PropertyRow>(&content))
                    widest = std::max<int>(widest, Drawing::Measure(row->caption, BoldFont()).cx);
            }
        }
        return widest;
    }

    static int ControlHeight(int lines = 1) { return lines * Drawing::LineHeight() + 2 * Scaled(ControlPadding); }

    // Level with the text of a control at the top. Answers the height with the padding.
    int AddLine(const std::wstring& text, Drawing::Ink ink, int left, int right, int top)
    {
        const int padding = Scaled(ControlPadding);
        return m_drawing.AddText(text, ink, {left, top + padding}, right - left) + 2 * padding;
    }

    // Beside the control where there is room, or else below it. Answers the height of both.
    int AddRemark(const std::wstring& text, const RECT& control, int neededWidth)
    {
        const int height = control.bottom - control.top;
        const int left = control.right + Scaled(ColumnGap) / 2;
        if (text.empty())
            return height;
        if (left + neededWidth <= m_right)
            return std::max(height, AddLine(text, FaintInk(), left, m_right, control.top));
        return height + AddLine(text, FaintInk(), control.left, m_right, control.bottom);
    }

    void Add(const PropertyRow& row)
    {
        const int captionHeight =
            AddLine(row.caption, row.isEdited ? BoldInk() : PlainInk(), m_left, m_values - Scaled(ColumnGap), m_y);
        const int valueHeight = row.editor == Editor::None
                                    ? AddLine(row.text, row.isDefined ? PlainInk() : FaintInk(), m_values, m_right, m_y)
                                    : AddEditor(row);
        const int height = std::max(captionHeight, valueHeight);

        if (row.isEdited || !row.complaint.empty())
        {
            const int right = m_left - Scaled(EditMarkGap);
            m_drawing.AddBar({right - Scaled(EditMarkWidth), m_y, right, m_y + height},
                             AccentOf(row.isEdited ? Severity::Information : Severity::Error));
        }
        m_y += height + (row.editor == Editor::None ? 0 : Scaled(RowGap));
    }

    int AddEditor(const PropertyRow& row)
    {
        RECT bounds{m_values, m_y, std::min(m_values + Scaled(EditorWidth), m_right), m_y + ControlHeight()};
        if (row.editor == Editor::MultilineText)
            bounds = {m_values, m_y, m_right, m_y + ControlHeight(MultilineRows)};
        if (row.editor == Editor::CheckBox)
            bounds.right = m_values + ControlHeight();
        m_controls.AddEditor(row, bounds);

        int height = AddRemark(row.hint, bounds, Drawing::Measure(row.hint, TextFont()).cx);
        if (!row.complaint.empty())
        {
            height += Scaled(RowGap);
            height += m_drawing.AddNotice({Severity::Error, row.complaint + L" This entry will not be saved."},
                                          {TextFont(), AccentOf(Severity::Error)}, {m_values, m_y + height},
                                          m_right - m_values);
            height += Scaled(RowGap);
        }
        return height;
    }

    void Add(const Table& table)
    {
        m_y += Scaled(RowGap);
        m_y += m_controls.AddTable(table, {m_left, m_y}, m_right - m_left) + Scaled(RowGap);
    }

    void Add(const Notice& message)
    {
        const int padding = Scaled(NoticePadding);
        const int width = m_right - m_left - 2 * padding;
        const int height = Drawing::Measure(message.text, TextFont(), width - Drawing::IndentOf(message.severity)).cy;

        m_y += Scaled(RowGap);
        m_drawing.AddBar({m_left, m_y, m_right, m_y + height + 2 * padding},
                         Tint(AccentOf(message.severity), NoticePercent));
        m_drawing.AddNotice(message, PlainInk(), {m_left + padding, m_y + padding}, width);
        m_y += height + 2 * padding + Scaled(RowGap);
    }

    // The buttons of a group are equally wide.
    void Add(const std::vector<CommandButton>& commands)
    {
        int width = Scaled(NarrowestButton);
        for (const CommandButton& command : commands)
            width = std::max<int>(width, Drawing::Measure(command.caption, TextFont()).cx + 2 * Scaled(ButtonPadding));

        for (const CommandButton& command : commands)
        {
            m_y += Scaled(RowGap);
            const RECT bounds{m_left, m_y, std::min(m_left + width, m_right), m_y + ControlHeight() + 2};
            m_controls.AddButton(command, bounds);
            m_y += AddRemark(command.description, bounds, Scaled(EditorWidth));
        }
    }

    Drawing& m_drawing;
    PageControls& m_controls;
    const int m_left = Scaled(PageMargin);
    const int m_right;
    const int m_values; // where the column of values begins
    int m_y = 0;
};

} // namespace

int LayOutPage(const Page& page, int width, Drawing& drawing, PageControls& controls)
{
    PageLayout layout(page, width, drawing, controls);
    for (const Group& group : page.groups)
        layout.Add(group);
    return layout.Height();
}

} // namespace standin::settings
