#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace winui
{

struct HtmlToken
{
    enum class Kind
    {
        Text,
        StartTag,
        EndTag
    };

    Kind kind;
    std::wstring text; // with character references resolved; of a tag, its name in lower case
};

// Takes the next token off the front of a page. Comments, scripts, styles and the title are passed over.
// Like a browser it accepts any input.
std::optional<HtmlToken> TakeHtmlToken(std::wstring_view& html);

} // namespace winui
