#include "standins/host/settings/page.h"

#include "standins/host/core/menu.h"

namespace standin::settings
{
namespace
{

constexpr const wchar_t* SeverityPrefixes[] = {L"", L"success: ", L"info: ", L"warning: ", L"error: "};

std::wstring ToText(const Notice& notice)
{
    return SeverityPrefixes[static_cast<std::size_t>(notice.severity)] + notice.text;
}

std::wstring ToText(const PropertyRow& row)
{
    if (!row.complaint.empty())
        return row.caption + L": " + row.editText + L" (" + row.complaint + L')';
    return row.caption + L':' + (row.text.empty() ? L"" : L' ' + row.text) + (row.isEdited ? L" (edited)" : L"");
}

std::wstring ToText(const Texts& cells)
{
    std::wstring line;
    for (const std::wstring& cell : cells)
        line.append(&cell == cells.data() ? L"" : L"\t").append(cell);
    return line;
}

} // namespace

const PropertyRow* Page::FindProperty(std::wstring_view name) const
{
    for (const Group& group : groups)
    {
        for (const auto& content : group.contents)
        {
            const auto* row = std::get_if<PropertyRow>(&content);
            if (row && (LabelsMatch(row->id, name) || LabelsMatch(row->caption, name)))
                return row;
        }
    }
    return nullptr;
}

const CommandButton* Page::FindCommand(std::wstring_view name) const
{
    for (const Group& group : groups)
    {
        for (const CommandButton& command : group.commands)
        {
            if (LabelsMatch(command.id, name) || LabelsMatch(command.caption, name))
                return &command;
        }
    }
    return nullptr;
}

Texts Page::ToLines() const
{
    Texts lines;
    for (const Group& group : groups)
    {
        if (!group.caption.empty())
            lines.push_back(group.caption);
        const auto add = [&](const std::wstring& line) {
            lines.push_back((group.caption.empty() ? L"" : L"  ") + line);
        };

        for (const auto& content : group.contents)
        {
            if (const auto* table = std::get_if<Table>(&content))
            {
                add(ToText(table->headers));
                for (const Texts& cells : table->rows)
                    add(ToText(cells));
            }
            else
            {
                add(ToText(std::get<PropertyRow>(content)));
            }
        }
        for (const Notice& message : group.messages)
            add(ToText(message));
        for (const CommandButton& command : group.commands)
            add(L'[' + command.caption + (command.isEnabled ? L"]" : L"] (disabled)"));
    }
    return lines;
}

std::wstring ToText(const Status& status)
{
    return ToText(status.notice) + (status.percent ? L' ' + std::to_wstring(*status.percent) + L'%' : L"") +
           (status.detail.empty() ? L"" : L' ' + status.detail);
}

} // namespace standin::settings
