#pragma once

#include "standins/host/settings/value_format.h"

namespace standin::settings
{

// What a typed text comes to: a value, or a sentence that says what is wanted.
struct Entry
{
    std::optional<Value> value;
    std::wstring complaint;
};

// A property, a table's column or a command's parameter, for one device. It borrows both.
class Property
{
public:
    Property(const XmlElement& element, ISysItem& device);

    AttributeId Id() const noexcept { return m_id; }
    const ValueFormat& Format() const noexcept { return m_format; }

    // That of the device's value, or else the declared one.
    PropertyType Type() const;

    // Nothing when the value is absent, or the one that stands for "undefined".
    std::optional<Value> Read(UINT32 row = 0) const;

    // Empty when any value may be typed. A property with captions and no range offers the values that have a caption.
    std::vector<Value> Options() const;

    // "1 to 5000"; empty without limits.
    std::wstring RangeText() const;

    // Takes an option's caption, or an edit field's text.
    Entry Accept(const std::wstring& text) const;

private:
    struct Limits
    {
        std::optional<double> lowest;
        std::optional<double> highest;
    };

    Limits ReadLimits() const;
    std::vector<std::wstring> OptionTexts() const;
    Entry AcceptOption(const std::vector<Value>& options, const std::wstring& text) const;

    const XmlElement& m_element;
    ISysItem& m_device;
    const ValueFormat m_format;
    const AttributeId m_id;
};

} // namespace standin::settings
