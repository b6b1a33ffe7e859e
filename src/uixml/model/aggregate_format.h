#pragma once

#include "uixml/model/format_info.h"

#include <map>

namespace qz::wdr::uixml
{

// Captions for raw values, which are held as the document wrote them.
struct ValueMap
{
    // The first caption of a value stays. Answers whether this one was added.
    bool Insert(Utf8String value, Utf8String caption);

    WideString ToXml() const;
    void Write(XmlWriter& writer) const;

    std::map<Utf8String, Utf8String> entries;
};

class ScaleInfo : public ModelObject
{
public:
    virtual double Scale(double value) const = 0;
};

class LinearScale final : public ScaleInfo
{
public:
    double Scale(double value) const override { return slope * value + offset; }
    void Write(XmlWriter& writer) const override;

    double slope = 1.0;
    double offset = 0.0;
};

// The format of every parsed property and parameter. For display, a value with a caption shows that caption; any other
// is scaled and handed to the inner formatter.
class AggregateFormatInfo final : public IFormatInfo
{
public:
    // Both pointers may be null.
    AggregateFormatInfo(ValueMap valueMap, IntrusivePtr<IFormatInfo> formatter, IntrusivePtr<ScaleInfo> scale);

    void ResolveConstants(const Constants& constants) override;
    Utf8String FormatString(const Utf8String& value, ForDisplay forDisplay) const override;
    Utf8String FormatDouble(double value, ForDisplay forDisplay) const override;
    Utf8String FormatUInt(std::uint32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatInt(std::int32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatBool(bool value, ForDisplay forDisplay) const override;
    Utf8String FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                   ForDisplay forDisplay) const override;
    Utf8String GetUnits() const override { return m_formatter->GetUnits(); }
    void Write(XmlWriter& writer) const override;

private:
    template <class Value>
    const Utf8String* FindCaption(const Value& value, ForDisplay forDisplay) const;

    bool Scales(ForDisplay forDisplay) const { return m_scale && forDisplay == ForDisplay::Yes; }
    Utf8String FormatScaled(double scaled) const;

    ValueMap m_valueMap;
    IntrusivePtr<IFormatInfo> m_formatter;
    IntrusivePtr<ScaleInfo> m_scale;
};

} // namespace qz::wdr::uixml
