/*
 * Holds the attributes of the current start tag as views into the parser's strings and converts
 * them on request. Assign replaces the list, dropping namespaced names, and the typed readers go
 * through Find, so they share its rules on case and duplicates. Nothing is converted or checked
 * until a value is asked for.
 */
#include "uixml/parser/attributes.h"

#include "qz/pkw/osdep/float_text.h"
#include "qz/pkw/osdep/integer_text.h"
#include "uixml/model/keyword.h"

namespace qz::wdr::uixml
{

NarrowString ReadAttributeIdentifier(std::string_view utf8)
{
    // ASCII text needs no conversion, so the detour through wide characters is taken for other
    // text only.
    return IsAscii(utf8) ? NarrowString(utf8) : NarrowString(pkw::Utf8ToWideString(utf8));
}

void Attributes::Assign(const char** pairs)
{
    m_pairs.clear();
    // The list ends with a null name, and a tag without attributes has just that null.
    for (; *pairs; pairs += 2)
    {
        const std::string_view name = pairs[0];
        if (name.find(NamespaceSeparator) == name.npos)
            m_pairs.push_back({name, pairs[1]});
    }
}

bool Attributes::HasOtherThan(std::string_view name) const noexcept
{
    return std::ranges::any_of(m_pairs, [name](const Pair& pair) { return !IsKeyword(pair.name, name); });
}

std::optional<std::string_view> Attributes::Find(std::string_view name) const noexcept
{
    // Searching from the back makes the later duplicate win: ID="a" id="b" gives "b".
    for (auto pair = m_pairs.rbegin(); pair != m_pairs.rend(); ++pair)
    {
        if (IsKeyword(pair->name, name))
            return pair->value;
    }
    return std::nullopt;
}

bool Attributes::Is(std::string_view name, std::string_view keyword) const noexcept
{
    return IsKeyword(Text(name), keyword);
}

std::uint32_t Attributes::Unsigned(std::string_view name, std::uint32_t whenEmpty) const
{
    const std::string_view text = Text(name);
    return text.empty() ? whenEmpty : pkw::osdep::StringToInteger<char, std::uint32_t>(text);
}

std::int32_t Attributes::Signed(std::string_view name, std::int32_t whenEmpty) const
{
    const std::string_view text = Text(name);
    return text.empty() ? whenEmpty : pkw::osdep::StringToInteger<char, std::int32_t>(text);
}

double Attributes::Real(std::string_view name, std::optional<double> whenEmpty) const
{
    const std::string_view text = Text(name);
    // Without a default the empty text goes to the conversion as well, which makes a missing
    // required number throw instead of reading as 0.
    return text.empty() && whenEmpty ? *whenEmpty : pkw::osdep::StringToFloat(text, pkw::osdep::ClassicLocaleName);
}

} // namespace qz::wdr::uixml
