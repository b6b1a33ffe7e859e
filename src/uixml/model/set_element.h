#pragma once

#include "uixml/model/change_info.h"
#include "uixml/model/parsed_id.h"

#include <span>
#include <string_view>

// The three elements that stand for a CaseAction, as the parser reads them and the writer writes them.
namespace qz::wdr::uixml
{

struct ChangeAttribute
{
    Change change;
    std::string_view name;
};

struct SetElement
{
    std::string_view name;
    std::string_view targetPrefix;
    std::span<const ChangeAttribute> attributes; // by ascending change
};

inline constexpr ChangeAttribute PropertyChanges[] = {
    {Change::Visible, "visible"}, {Change::Writable, "writable"}, {Change::Text, "caption"}};
inline constexpr ChangeAttribute CommandChanges[] = {{Change::Visible, "visible"}, {Change::Enable, "enable"}};

// The text of a message is written as character data.
inline constexpr ChangeAttribute MessageChanges[] = {{Change::Visible, "visible"}, {Change::Severity, "severity"}};

inline constexpr SetElement SetProperty{"setprop", PropertyPrefix, PropertyChanges};
inline constexpr SetElement SetCommand{"setcmd", CommandPrefix, CommandChanges};
inline constexpr SetElement SetMessage{"setmsg", MessagePrefix, MessageChanges};

} // namespace qz::wdr::uixml
