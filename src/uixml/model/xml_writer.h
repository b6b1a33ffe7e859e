#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::wdr::uixml
{

// Builds UIXML text. Markup and names are ASCII and written as they are; values are escaped. Every attribute is
// followed by a blank.
class XmlWriter
{
public:
    XmlWriter& Markup(std::string_view markup);
    XmlWriter& CharacterData(const Utf8String& text);

    // For a text in any of the three encodings.
    template <class E>
    XmlWriter& Text(std::string_view name, const pkw::StringBase<E>& value)
    {
        return WriteAttribute(name, WideString(value));
    }

    template <class E>
    XmlWriter& TextIfSet(std::string_view name, const pkw::StringBase<E>& value)
    {
        return value.IsEmpty() ? *this : Text(name, value);
    }

    XmlWriter& Keyword(std::string_view name, std::string_view keyword); // left out when empty
    XmlWriter& Flag(std::string_view name, bool value) { return Keyword(name, value ? "true" : "false"); }
    XmlWriter& Real(std::string_view name, double value);
    XmlWriter& Integer(std::string_view name, std::int32_t value);

    // Written as signed, which the parser wraps around again.
    XmlWriter& Integer(std::string_view name, std::uint32_t value)
    {
        return Integer(name, static_cast<std::int32_t>(value));
    }

    // Nothing for null.
    XmlWriter& Child(const ModelObject* object);

    template <class T>
    XmlWriter& Children(const PointerList<T>& objects)
    {
        for (const auto& object : objects)
            Child(object.Get());
        return *this;
    }

    WideString Result() const { return WideString(m_text); }

private:
    XmlWriter& WriteAttribute(std::string_view name, std::wstring_view value);

    std::wstring m_text;
};

} // namespace qz::wdr::uixml
