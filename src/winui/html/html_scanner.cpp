/*
 * Cuts HTML into tags and runs of text, working on the front of a view that shrinks as it goes.
 * TakeHtmlToken passes over comments, then either lets TakeTag read a tag or takes the characters
 * up to the next `<` as text and resolves their references. Unfinished comments, quotes and hidden
 * elements run to the end of the page.
 */
#include "winui/html/html_scanner.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace winui
{
namespace
{

struct Entity
{
    std::wstring_view name;
    wchar_t character;
};

constexpr Entity Entities[] = {
    {L"amp", L'&'},        {L"lt", L'<'},         {L"gt", L'>'},          {L"quot", L'"'},       {L"apos", L'\''},
    {L"nbsp", L'\u00A0'},  {L"copy", L'\u00A9'},  {L"reg", L'\u00AE'},    {L"laquo", L'\u00AB'}, {L"raquo", L'\u00BB'},
    {L"ndash", L'\u2013'}, {L"mdash", L'\u2014'}, {L"lsquo", L'\u2018'},  {L"rsquo", L'\u2019'}, {L"ldquo", L'\u201C'},
    {L"rdquo", L'\u201D'}, {L"trade", L'\u2122'}, {L"hellip", L'\u2026'}, {L"rarr", L'\u2192'},
};

constexpr std::wstring_view HiddenElements[] = {L"script", L"style", L"title"};
// Counts the `&` and the `;`, so at most eight characters are left for the name.
constexpr std::size_t MaxReferenceLength = 10;

// The character that "amp", "#38" or "#x26" stands for; 0 when there is none.
wchar_t Resolve(std::wstring_view name)
{
    if (!name.starts_with(L'#'))
    {
        const auto* entity = std::ranges::find(Entities, name, &Entity::name);
        return entity == std::end(Entities) ? 0 : entity->character;
    }
    const bool isHex = name.starts_with(L"#x") || name.starts_with(L"#X");
    const unsigned long code = std::wcstoul(std::wstring(name.substr(isHex ? 2 : 1)).c_str(), nullptr, isHex ? 16 : 10);
    // A number beyond 16 bits, such as #x1F600, gives 0, and the reference stays in the text as
    // written.
    return code <= WCHAR_MAX ? static_cast<wchar_t>(code) : 0;
}

std::wstring ResolveReferences(std::wstring_view source)
{
    std::wstring text;
    while (!source.empty())
    {
        // In `&lt;b` the `;` is at 3, so `lt` is resolved and four characters are dropped. In
        // `a&b` nothing resolves, and the `&` is kept as it is.
        const std::size_t end = source.front() == L'&' ? source.substr(0, MaxReferenceLength).find(L';') : source.npos;
        const wchar_t character = end == source.npos ? 0 : Resolve(source.substr(1, end - 1));
        text += character ? character : source.front();
        source.remove_prefix(character ? end + 1 : 1);
    }
    return text;
}

// Only the page is put in lower case, so `end` must be lower case already. If it does not occur,
// nothing of the page is left.
void SkipPast(std::wstring_view& html, std::wstring_view end) noexcept
{
    const auto found = std::ranges::search(html, end, {}, [](wchar_t each) { return std::towlower(each); });
    html = {found.end(), html.end()};
}

// An attribute's value may hold a ">".
void SkipRestOfTag(std::wstring_view& html) noexcept
{
    while (!html.empty())
    {
        const wchar_t character = html.front();
        html.remove_prefix(1);
        if (character == L'>')
            return;
        if (character == L'"' || character == L'\'')
            SkipPast(html, {&character, 1});
    }
}

bool StartsWithTag(std::wstring_view html) noexcept
{
    // A lone `<`, as in `a < b`, is text.
    return html.size() > 1 && html[0] == L'<' && (std::iswalpha(html[1]) || html[1] == L'/' || html[1] == L'!');
}

HtmlToken TakeTag(std::wstring_view& html)
{
    const bool isEnd = html.starts_with(L"</");
    HtmlToken tag{isEnd ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag};
    // `<!DOCTYPE html>` yields a start tag with an empty name.
    for (html.remove_prefix(isEnd ? 2 : 1); !html.empty() && std::iswalnum(html.front()); html.remove_prefix(1))
        tag.text += static_cast<wchar_t>(std::towlower(html.front()));
    SkipRestOfTag(html);

    if (!isEnd && std::ranges::count(HiddenElements, tag.text))
    {
        // The end tag is consumed as well, so the caller sees only the start tag of a hidden
        // element.
        SkipPast(html, L"</" + tag.text);
        SkipRestOfTag(html);
    }
    return tag;
}

} // namespace

std::optional<HtmlToken> TakeHtmlToken(std::wstring_view& html)
{
    while (html.starts_with(L"<!--"))
        SkipPast(html, L"-->");
    if (html.empty())
        return std::nullopt;
    if (StartsWithTag(html))
        return TakeTag(html);

    // Searching from the second character takes a `<` that starts no tag as text, and ensures that
    // each call uses up something.
    const std::wstring_view text = html.substr(0, html.find(L'<', 1));
    html.remove_prefix(text.size());
    return HtmlToken{HtmlToken::Kind::Text, ResolveReferences(text)};
}

} // namespace winui
