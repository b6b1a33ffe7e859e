#include "standins/host/settings/page_builder.h"

#include "standins/host/core/text.h"
#include "standins/host/settings/command_action.h"
#include "standins/host/settings/rules.h"

#include <algorithm>
#include <utility>

namespace standin::settings
{
namespace
{

struct BuiltInCaption
{
    std::wstring_view id;
    const wchar_t* caption;
    bool isOnToolbar; // when it stands outside the groups
};

constexpr BuiltInCaption BuiltInCaptions[] = {
    {BuiltInCommand::Reset, L"Reset", true},
    {BuiltInCommand::SelfTest, L"Self-Test", true},
    {BuiltInCommand::SelfCalibrate, L"Self-Calibrate", true},
    {BuiltInCommand::ChangePassword, L"Change Password...", false},
    {BuiltInCommand::UpdateFirmware, L"Update Firmware...", false},
    {BuiltInCommand::EraseFirmware, L"Erase Firmware...", false},
};

const BuiltInCaption* FindBuiltIn(const XmlElement& command)
{
    const auto found = std::ranges::find_if(
        BuiltInCaptions, [&](const BuiltInCaption& row) { return EqualsIgnoringCase(row.id, command[L"id"]); });
    return found != std::end(BuiltInCaptions) ? found : nullptr;
}

class PageBuilder
{
public:
    PageBuilder(std::vector<const XmlElement*> items, ISysItem& device, const Edits& edits)
        : m_items(std::move(items)), m_device(device), m_edits(edits), m_rules(m_items, device)
    {
    }

    // Messages that stand under no caption are about the whole device, and come first.
    BuiltPage Build()
    {
        std::vector<Group>& groups = m_result.page.groups;
        groups.emplace_back();
        Group looseCommands;
        for (const XmlElement* item : m_items)
        {
            for (const XmlElement* element : item->Children(L"group"))
            {
                Group group = BuildGroup(*element);
                if (group.caption.empty())
                    std::ranges::move(std::exchange(group.messages, {}), std::back_inserter(groups.front().messages));
                groups.push_back(std::move(group));
            }
            for (const XmlElement* command : item->Children(L"command"))
            {
                if (const BuiltInCaption* builtIn = FindBuiltIn(*command); builtIn && !builtIn->isOnToolbar)
                    AddCommand(*command, looseCommands);
            }
        }
        groups.push_back(std::move(looseCommands));

        std::erase_if(groups, [](const Group& group) {
            return group.contents.empty() && group.messages.empty() && group.commands.empty();
        });
        return std::move(m_result);
    }

private:
    Group BuildGroup(const XmlElement& element)
    {
        Group group{.caption = element[L"caption"]};
        for (const XmlElement& child : element.children)
        {
            if (child.name == L"property")
                AddProperty(child, group);
            else if (child.name == L"arraytable")
                AddTable(child, group);
            else if (child.name == L"command")
                AddCommand(child, group);
            else if (child.name == L"message" && !IsHidden(child))
                group.messages.push_back({SeverityOf(child), m_rules.TextOf(child)});
        }
        return group;
    }

    bool IsHidden(const XmlElement& element) const
    {
        return EqualsIgnoringCase(m_rules.Get(element, L"visible"), L"false");
    }

    Severity SeverityOf(const XmlElement& message) const
    {
        const std::wstring& name = m_rules.Get(message, L"severity");
        if (EqualsIgnoringCase(name, L"error"))
            return Severity::Error;
        return EqualsIgnoringCase(name, L"warning") ? Severity::Warning : Severity::Information;
    }

    void AddProperty(const XmlElement& element, Group& group)
    {
        const Property property(element, m_device);
        const std::optional<Value> value = property.Read();
        const bool staysWhenUndefined =
            EqualsIgnoringCase(m_rules.Get(element, L"visible"), L"always") || m_edits.contains(property.Id());
        if (IsHidden(element) || (!value && !staysWhenUndefined))
            return;

        PropertyRow row{.id = element[L"id"],
                        .attribute = property.Id(),
                        .caption = m_rules.Get(element, L"caption"),
                        .text = value ? property.Format().Show(*value) : element[L"placeholder"],
                        .isDefined = value.has_value()};
        if (row.caption.empty())
            row.caption = row.id;

        const PropertyType type = property.Type();
        if (m_rules.IsTrue(element, L"writable") && type != PropertyType::Guid && type != PropertyType::Time &&
            m_result.editable.emplace(row.attribute, &element).second)
        {
            AddEditor(element, property, value, row);
        }
        group.contents.emplace_back(std::move(row));
    }

    void AddEditor(const XmlElement& element, const Property& property, const std::optional<Value>& value,
                   PropertyRow& row) const
    {
        for (const Value& option : property.Options())
            row.options.push_back(property.Format().Show(option));

        if (property.Type() == PropertyType::Bool && row.options.empty())
            row.editor = Editor::CheckBox;
        else if (!row.options.empty())
            row.editor = Editor::Options;
        else
            row.editor = element.Child(L"multilinestring") ? Editor::MultilineText : Editor::Text;

        if (value)
            row.editText = row.editor == Editor::Options ? row.text : property.Format().ToEditText(*value);
        if (row.editor == Editor::Text)
        {
            row.hint = property.Format().Units();
            if (const std::wstring range = property.RangeText(); !range.empty())
                row.hint += (row.hint.empty() ? L"(" : L"  (") + range + L')';
        }

        if (const auto edit = m_edits.find(row.attribute); edit != m_edits.end())
        {
            row.isEdited = edit->second.entry.value.has_value();
            row.complaint = edit->second.entry.complaint;
            if (!row.isEdited || row.editor == Editor::Text || row.editor == Editor::MultilineText)
                row.editText = edit->second.typed;
        }
    }

    void AddTable(const XmlElement& element, Group& group) const
    {
        Table table;
        table.rows.resize(ReadCount(m_device, element.Id(L"count")));
        for (const XmlElement& column : element.children)
        {
            if (IsHidden(column))
                continue;

            const Property property(column, m_device);
            table.headers.push_back(m_rules.Get(column, L"caption"));
            for (UINT32 row = 0; row < table.rows.size(); ++row)
            {
                const std::optional<Value> value = property.Read(row);
                table.rows[row].push_back(value ? property.Format().Show(*value) : column[L"placeholder"]);
            }
        }
        if (!table.rows.empty() && !table.headers.empty())
            group.contents.emplace_back(std::move(table));
    }

    // A command whose application is not installed comes without its action, and is left out.
    void AddCommand(const XmlElement& element, Group& group) const
    {
        CommandButton command{.id = element[L"id"],
                              .caption = element[L"caption"],
                              .description = element[L"description"],
                              .isEnabled = m_rules.IsTrue(element, L"enable"),
                              .action = ReadCommandAction(element, m_device)};
        const BuiltInCaption* builtIn = FindBuiltIn(element);
        if (!builtIn && !command.action)
            return;

        if (command.caption.empty())
            command.caption = builtIn ? builtIn->caption : command.id;
        if (m_rules.IsTrue(element, L"visible"))
            group.commands.push_back(std::move(command));
    }

    const std::vector<const XmlElement*> m_items;
    ISysItem& m_device;
    const Edits& m_edits;
    const Rules m_rules;
    BuiltPage m_result;
};

} // namespace

BuiltPage BuildPage(const XmlElement& definition, ISysItem& device, const Edits& edits)
{
    return PageBuilder(definition.name == L"item" ? std::vector{&definition} : definition.Children(L"item"), device,
                       edits)
        .Build();
}

} // namespace standin::settings
