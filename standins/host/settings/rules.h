#pragma once

#include "standins/host/settings/value.h"
#include "standins/host/settings/xml_element.h"

namespace standin::settings
{

// What the rules of a definition, which it borrows, say for one state of a device. Of two actions that set the same
// thing, the first holds.
class Rules
{
public:
    Rules(const std::vector<const XmlElement*>& items, ISysItem& device);

    // An attribute of a property, a command or a message, as the rules leave it.
    const std::wstring& Get(const XmlElement& target, std::wstring_view attribute) const;
    bool IsTrue(const XmlElement& target, std::wstring_view attribute) const;
    const std::wstring& TextOf(const XmlElement& message) const;

private:
    void Apply(const XmlElement& parent, ISysItem& device);
    std::vector<const XmlElement*> ActionsOn(const XmlElement& target) const;

    std::vector<const XmlElement*> m_actions;
};

} // namespace standin::settings
