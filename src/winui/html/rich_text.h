#pragma once

#include <string>
#include <string_view>

namespace winui
{

// An HTML page as RTF: its headings, paragraphs, lists, table rows, line breaks and emphasis. Styles are ignored.
std::string HtmlToRichText(std::wstring_view html, std::wstring_view fontName);

} // namespace winui
