#pragma once

#include "standins/host/settings/value.h"
#include "standins/host/settings/xml_element.h"

namespace standin::settings
{

// The maps, number format and scale inside a property or a parameter, which it borrows. Numbers have the user's
// decimal separator.
class ValueFormat
{
public:
    explicit ValueFormat(const XmlElement& owner) noexcept : m_owner(owner) {}

    // The value's caption, or else the scaled value with its units.
    std::wstring Show(const Value& value) const;

    // What an edit field holds: scaled, without units.
    std::wstring ToEditText(const Value& value) const;

    // The way back. A decimal point is understood in every locale.
    std::optional<Value> FromEditText(PropertyType type, const std::wstring& text) const;

    // Without the blank that parts them from the number.
    std::wstring Units() const;

    // Of a limit: scaled, in as few digits as it needs.
    std::wstring ShowExactly(double number) const;

private:
    double Scaled(double number) const;

    const XmlElement& m_owner;
};

} // namespace standin::settings
