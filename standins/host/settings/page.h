#pragma once

#include "sdk/attribute_ids.h"

#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the Settings view shows, with nothing left to work out. Whatever a rule hides is not there.
namespace standin::settings
{

using Texts = std::vector<std::wstring>;

enum class Editor
{
    None,
    Text,
    MultilineText,
    Options,
    CheckBox,
};

struct PropertyRow
{
    std::wstring id;
    AttributeId attribute = 0;
    std::wstring caption;
    std::wstring text; // formatted; the placeholder while there is no value
    bool isDefined = false;

    Editor editor = Editor::None;
    std::wstring editText; // "True" or "False" for a check box
    std::wstring hint;     // the units and the range
    Texts options;
    bool isEdited = false;
    std::wstring complaint; // about the edit text, which will not be saved
};

struct Table
{
    bool operator==(const Table&) const = default;

    Texts headers;
    std::vector<Texts> rows;
    std::vector<GUID> devices; // one for each row, in the table of child devices
};

enum class Severity
{
    None,
    Success,
    Information,
    Warning,
    Error,
};

struct Notice
{
    Severity severity = Severity::None;
    std::wstring text;
};

// What a command that browses or launches starts. Without a program it cannot run.
struct CommandAction
{
    std::wstring program;
    std::wstring arguments;
};

struct CommandButton
{
    std::wstring id;
    std::wstring caption;
    std::wstring description;
    bool isEnabled = true;
    std::optional<CommandAction> action;
};

struct Group
{
    std::wstring caption;
    std::vector<std::variant<PropertyRow, Table>> contents;
    std::vector<Notice> messages;
    std::vector<CommandButton> commands;
};

// The line above the page.
struct Status
{
    Notice notice;
    std::wstring detail;
    bool isBusy = false;
    std::optional<int> percent;
};

struct Page
{
    // The property's row, or null. The name is its id or its caption, in any letter case.
    const PropertyRow* FindProperty(std::wstring_view name) const;
    const CommandButton* FindCommand(std::wstring_view name) const;

    // A line for each group, and indented below it: "Rate: 10 Hz (edited)", table rows with tabs, "warning: ...",
    // "[Self-Calibrate] (disabled)".
    Texts ToLines() const;

    std::vector<Group> groups;
};

// "success: The self-test passed. 8 channels were checked."
std::wstring ToText(const Status& status);

} // namespace standin::settings
