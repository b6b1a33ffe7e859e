#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin::settings
{

// An element of the definition text.
struct XmlElement
{
    // Throws std::runtime_error for a text that is not well-formed.
    static XmlElement Parse(std::wstring_view text);

    // Empty for an attribute that is absent.
    const std::wstring& operator[](std::wstring_view attribute) const noexcept;
    bool Has(std::wstring_view attribute) const noexcept;
    std::optional<double> Number(std::wstring_view attribute) const;

    // An attribute id, a count or an index; 0 when absent. The largest ids are written as negative numbers.
    std::uint32_t Id(std::wstring_view attribute) const;

    const XmlElement* Child(std::wstring_view childName) const noexcept;
    std::vector<const XmlElement*> Children(std::wstring_view childName) const;

    std::wstring name;
    std::map<std::wstring, std::wstring, std::less<>> attributes;
    std::wstring text;
    std::vector<XmlElement> children;
};

} // namespace standin::settings
