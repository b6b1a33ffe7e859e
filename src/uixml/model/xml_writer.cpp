/*
 * Appends markup, escaped text and attributes to one wide string. The attribute methods return the
 * writer for chaining and end in either Keyword, which copies its value as it is, or
 * WriteAttribute, which escapes it. Objects write themselves through Child, which calls back into
 * their Write with the same writer, so nesting follows the model.
 */
#include "uixml/model/xml_writer.h"

#include "qz/pkw/osdep/float_text.h"
#include "sysitem/xml_escape.h"

namespace qz::wdr::uixml
{

XmlWriter& XmlWriter::Markup(std::string_view markup)
{
    // Each char is widened on its own, which is right for ASCII but would break a UTF-8 sequence
    // apart.
    m_text.append(markup.begin(), markup.end());
    return *this;
}

XmlWriter& XmlWriter::CharacterData(const Utf8String& text)
{
    m_text += XmlEscape(WideString(text)).View();
    return *this;
}

XmlWriter& XmlWriter::Keyword(std::string_view name, std::string_view keyword)
{
    return keyword.empty() ? *this : Markup(name).Markup("=\"").Markup(keyword).Markup("\" ");
}

XmlWriter& XmlWriter::Real(std::string_view name, double value)
{
    // With a point in every locale, since that is how documents are read.
    using namespace pkw::osdep;
    constexpr int Decimals = 6;
    // Six decimals round the digits: 0.1234567891 is written with the digits 1.234568.
    return Keyword(name, FloatToString(value, ClassicLocaleName, Notation::Scientific, Decimals));
}

XmlWriter& XmlWriter::Integer(std::string_view name, std::int32_t value)
{
    // Unsigned values arrive here already cast, so 4294967295 is written as -1.
    return Keyword(name, std::to_string(value));
}

XmlWriter& XmlWriter::Child(const ModelObject* object)
{
    if (object)
        object->Write(*this);
    return *this;
}

XmlWriter& XmlWriter::WriteAttribute(std::string_view name, std::wstring_view value)
{
    Markup(name).Markup("=\"");
    m_text += XmlEscape(value).View();
    return Markup("\" ");
}

WideString ModelObject::ToXml() const
{
    return XmlWriter().Child(this).Result();
}

} // namespace qz::wdr::uixml
