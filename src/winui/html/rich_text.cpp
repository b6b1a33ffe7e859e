/*
 * Turns the tokens of a page into one RTF string. Tags and white space mostly just note a block
 * format, list marker, separator or paragraph break, which is written when the next visible
 * character arrives. Thus empty blocks, trailing spaces and a final break leave no trace. Tokens
 * have to come in page order, and Finish closes the group that the constructor opened.
 */
#include "winui/html/rich_text.h"

#include "winui/html/html_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace winui
{
namespace
{

// Lengths are twips, and font sizes half points.
constexpr int Margin = 300;
constexpr int ListIndent = 420;
constexpr int MarkerWidth = 260;

struct Style
{
    std::wstring_view element;
    std::string_view format;
};

constexpr std::string_view Paragraph = R"(\sb120\fs20)";
constexpr std::string_view Line = R"(\sb60\fs20)";

// The row format carries tab stops at 3000 and 5700 twips, to which the tabs between cells lead.
constexpr Style Blocks[] = {
    {L"h1", R"(\sb260\sa60\fs32\b\cf1)"},
    {L"h2", R"(\sb280\fs24\b\cf1)"},
    {L"h3", R"(\sb220\fs20\b)"},
    {L"h4", R"(\sb220\fs20\b)"},
    {L"p", Paragraph},
    {L"div", Paragraph},
    {L"pre", Paragraph},
    {L"ul", Paragraph},
    {L"ol", Paragraph},
    {L"li", Line},
    {L"dt", R"(\sb120\fs20\b)"},
    {L"dd", Line},
    {L"table", Paragraph},
    {L"tr", R"(\tx3000\tx5700\sb60\fs20)"},
};

constexpr Style Emphases[] = {{L"b", R"(\b)"},  {L"strong", R"(\b)"}, {L"th", R"(\b)"},  {L"i", R"(\i)"},
                              {L"em", R"(\i)"}, {L"code", R"(\f1)"},  {L"kbd", R"(\f1)"}};

// The no-break space is not among these, so it is written like a visible character, while a byte
// order mark counts as a blank.
constexpr std::wstring_view WhiteSpace = L" \t\r\n\f\uFEFF";

std::string Escape(wchar_t character)
{
    if (character == L'\\' || character == L'{' || character == L'}')
        return {'\\', static_cast<char>(character)};
    if (character >= L' ' && character <= L'~')
        return {static_cast<char>(character)};
    return R"(\u)" + std::to_string(static_cast<std::int16_t>(character)) + '?';
}

class RichTextWriter
{
public:
    explicit RichTextWriter(std::wstring_view fontName)
    {
        m_output = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss )";
        for (const wchar_t character : fontName)
            m_output += Escape(character);
        // The empty first entry is the automatic colour, so \cf1 means the one after it.
        m_output += R"(;}{\f1\fmodern Courier New;}}{\colortbl;\red24\green72\blue128;})";
    }

    void Write(const HtmlToken& token)
    {
        if (token.kind == HtmlToken::Kind::Text)
            WriteText(token.text);
        else
            WriteTag(token.text, token.kind == HtmlToken::Kind::StartTag);
    }

    std::string Finish() { return m_output + '}'; }

private:
    struct List
    {
        bool numbered;
        int items = 0;
    };

    void WriteTag(std::wstring_view element, bool opens)
    {
        // These are flags, not depths: one end tag switches its element off, however often it was
        // opened.
        if (const auto* emphasis = std::ranges::find(Emphases, element, &Style::element);
            emphasis != std::end(Emphases))
            m_emphasized[emphasis - Emphases] = opens;

        if (const auto* block = std::ranges::find(Blocks, element, &Style::element); block != std::end(Blocks))
        {
            // Start and end tags both end the paragraph, so text after `</h1>` starts a new one in
            // the plain format.
            EndParagraph();
            m_format = opens ? block->format : Paragraph;
        }

        // Line breaks and cells count only within a paragraph, so the first cell of a row gets no
        // tab. The separator is a single value: a tab replaces a waiting space, and two `br` in a
        // row give one line break.
        if (element == L"ul" || element == L"ol")
            opens ? m_lists.push_back({element == L"ol"}) : CloseList();
        else if (element == L"li")
            m_marker = opens ? NextMarker() : "";
        else if (element == L"br" && m_inParagraph)
            m_separator = R"(\line )";
        else if ((element == L"td" || element == L"th") && opens && m_inParagraph)
            m_separator = R"(\tab )";
    }

    // White space only ever separates words.
    void WriteText(std::wstring_view text)
    {
        std::string run;
        for (const wchar_t character : text)
        {
            if (WhiteSpace.find(character) == WhiteSpace.npos)
            {
                // Acts only on the first visible character of a paragraph. It writes to m_output
                // directly, which keeps the order because `run` is appended later.
                BeginParagraph();
                run += std::exchange(m_separator, {});
                run += Escape(character);
            }
            else if (m_inParagraph && m_separator.empty())
            {
                m_separator = " ";
            }
        }
        if (run.empty())
            return;

        // The group confines the emphasis to this run.
        m_output += R"({\f0)";
        for (std::size_t i = 0; i < m_emphasized.size(); ++i)
            m_output += m_emphasized[i] ? Emphases[i].format : "";
        // The space ends the last control word and is not shown.
        m_output += ' ' + run + '}';
    }

    void BeginParagraph()
    {
        if (std::exchange(m_inParagraph, true))
            return;

        m_output += std::exchange(m_paragraphBreak, {});
        // Within one list the indent is 300 + 420 = 720. The marker starts 260 to the left of
        // that, at 460, and its tab leads back to 720, where wrapped lines start too.
        const std::string indent = std::to_string(Margin + ListIndent * m_lists.size());
        m_output += R"(\pard\plain\li)" + indent + R"(\ri)" + std::to_string(Margin);
        m_output += m_format;
        // The marker is used up here, so a second paragraph of the same item is indented but has
        // none.
        if (!m_marker.empty())
            m_output += R"(\fi-)" + std::to_string(MarkerWidth) + R"(\tx)" + indent + ' ' +
                        std::exchange(m_marker, {}) + R"(\tab)";
        m_output += ' ';
    }

    void EndParagraph()
    {
        if (std::exchange(m_inParagraph, false))
            m_paragraphBreak = "\\par\n";
        m_separator = {};
    }

    std::string NextMarker()
    {
        if (m_lists.empty() || !m_lists.back().numbered)
            return Escape(L'\u2022');
        return std::to_string(++m_lists.back().items) + '.';
    }

    void CloseList() noexcept
    {
        // An end tag without an open list is ignored.
        if (!m_lists.empty())
            m_lists.pop_back();
    }

    std::string m_output;
    std::vector<List> m_lists;
    std::array<bool, std::size(Emphases)> m_emphasized{};
    bool m_inParagraph = false;

    // These wait for the next visible character.
    std::string_view m_format = Paragraph;
    std::string m_marker;
    // The views here refer to string literals, which outlive the writer.
    std::string_view m_separator;
    std::string_view m_paragraphBreak; // Wine's control loses memory over a break that ends the text
};

} // namespace

std::string HtmlToRichText(std::wstring_view html, std::wstring_view fontName)
{
    RichTextWriter writer(fontName);
    while (const auto token = TakeHtmlToken(html))
        writer.Write(*token);
    return writer.Finish();
}

} // namespace winui
