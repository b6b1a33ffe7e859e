#include "standins/host/settings/xml_element.h"

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/host/core/text.h"
#include "standins/host/settings/value.h"

#include <expat.h>

#include <algorithm>
#include <stdexcept>

namespace standin::settings
{
namespace
{

class TreeBuilder
{
public:
    XmlElement Build(const std::string& text)
    {
        ::XML_SetUserData(m_parser.Get(), this);
        ::XML_SetElementHandler(m_parser.Get(), OnStart, OnEnd);
        ::XML_SetCharacterDataHandler(m_parser.Get(), OnText);
        if (::XML_Parse(m_parser.Get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK)
            throw std::runtime_error("the definition text is not well-formed");
        return std::move(m_open.front().children.front());
    }

private:
    template <class Step>
    static void Run(void* data, Step step) noexcept
    {
        auto& self = *static_cast<TreeBuilder*>(data);
        if (!self.m_failed && FAILED(HostCall([&] { step(self.m_open); })))
        {
            self.m_failed = true;
            ::XML_StopParser(self.m_parser.Get(), XML_FALSE);
        }
    }

    static void XMLCALL OnStart(void* data, const char* name, const char** attributes) noexcept
    {
        Run(data, [&](auto& open) {
            XmlElement& element = open.emplace_back(XmlElement{.name = FromUtf8(name)});
            for (; *attributes; attributes += 2)
                element.attributes[FromUtf8(attributes[0])] = FromUtf8(attributes[1]);
        });
    }

    static void XMLCALL OnEnd(void* data, const char*) noexcept
    {
        Run(data, [](auto& open) {
            open[open.size() - 2].children.push_back(std::move(open.back()));
            open.pop_back();
        });
    }

    static void XMLCALL OnText(void* data, const char* text, int length) noexcept
    {
        Run(data, [&](auto& open) { open.back().text += FromUtf8({text, text + length}); });
    }

    const qz::pkw::osdep::UniqueResource<XML_Parser, ::XML_ParserFree> m_parser{::XML_ParserCreate("UTF-8")};
    std::vector<XmlElement> m_open{1}; // the first stands for the document
    bool m_failed = false;
};

} // namespace

XmlElement XmlElement::Parse(std::wstring_view text)
{
    return TreeBuilder().Build(ToUtf8(text));
}

const std::wstring& XmlElement::operator[](std::wstring_view attribute) const noexcept
{
    static const std::wstring absent;
    const auto found = attributes.find(attribute);
    return found != attributes.end() ? found->second : absent;
}

bool XmlElement::Has(std::wstring_view attribute) const noexcept
{
    return attributes.contains(attribute);
}

std::optional<double> XmlElement::Number(std::wstring_view attribute) const
{
    return ParseNumber((*this)[attribute]);
}

std::uint32_t XmlElement::Id(std::wstring_view attribute) const
{
    return static_cast<std::uint32_t>(std::wcstoll((*this)[attribute].c_str(), nullptr, 10));
}

const XmlElement* XmlElement::Child(std::wstring_view childName) const noexcept
{
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found != children.end() ? &*found : nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::wstring_view childName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children)
    {
        if (child.name == childName)
            found.push_back(&child);
    }
    return found;
}

} // namespace standin::settings
