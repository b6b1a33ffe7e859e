#include "uixml/model/command_line.h"

#include <algorithm>

namespace qz::wdr::uixml
{

namespace
{

constexpr wchar_t Quote = L'"';
constexpr wchar_t Backslash = L'\\';

} // namespace

void CommandLine::AppendTemplate(std::wstring_view text)
{
    if (const std::size_t first = text.find_first_not_of(Backslash); first != text.npos && text[first] == Quote)
        ProtectTrailingBackslashes();

    for (const wchar_t character : text)
    {
        if (character == Quote && CountTrailingBackslashes() % 2 == 0)
            m_insideQuotes = !m_insideQuotes;
        m_text += character;
    }
}

void CommandLine::AppendValue(std::wstring_view value)
{
    const bool needsQuotes = !m_insideQuotes && value.find_first_of(L" \t") != value.npos;
    if (needsQuotes)
        AppendTemplate(L"\"");

    for (const wchar_t character : value)
    {
        if (character == Quote)
        {
            ProtectTrailingBackslashes();
            m_text += Backslash;
        }
        m_text += character;
    }

    if (needsQuotes)
        AppendTemplate(L"\"");
}

std::size_t CommandLine::CountTrailingBackslashes() const noexcept
{
    const std::wstring_view text = m_text.View();
    return std::find_if(text.rbegin(), text.rend(), [](wchar_t each) { return each != Backslash; }) - text.rbegin();
}

// Backslashes in front of a quotation mark count in pairs, and an odd one would change what the mark means.
void CommandLine::ProtectTrailingBackslashes()
{
    m_text.Append(CountTrailingBackslashes(), Backslash);
}

} // namespace qz::wdr::uixml
