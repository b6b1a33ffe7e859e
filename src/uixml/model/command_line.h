#pragma once

#include "qz/pkw/string.h"

#include <string_view>

namespace qz::wdr::uixml
{

// Builds a program's arguments from a template and the values that go into it. By the rules with which a program splits
// its command line, a value arrives as it is and stays inside the argument in which the template puts it.
class CommandLine
{
public:
    // Its blanks and quotation marks have their usual meaning.
    void AppendTemplate(std::wstring_view text);

    void AppendValue(std::wstring_view value);

    const WideString& Text() const noexcept { return m_text; }

private:
    std::size_t CountTrailingBackslashes() const noexcept;
    void ProtectTrailingBackslashes();

    WideString m_text;
    bool m_insideQuotes = false;
};

} // namespace qz::wdr::uixml
