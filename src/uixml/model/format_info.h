#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>

namespace qz::wdr::uixml
{

// Yes applies value maps, scales and units; No gives the plain value.
enum class ForDisplay : bool
{
    No,
    Yes,
};

// Turns values into text.
class IFormatInfo : public ModelObject
{
public:
    virtual void ResolveConstants(const Constants& constants) = 0;

    virtual Utf8String FormatString(const Utf8String& value, ForDisplay forDisplay) const = 0;
    virtual Utf8String FormatDouble(double value, ForDisplay forDisplay) const = 0;
    virtual Utf8String FormatUInt(std::uint32_t value, ForDisplay forDisplay) const = 0;
    virtual Utf8String FormatInt(std::int32_t value, ForDisplay forDisplay) const = 0;
    virtual Utf8String FormatBool(bool value, ForDisplay forDisplay) const = 0;

    // Throws the HRESULT of a failed read, and UnableToConvert when a text that should be a number is none.
    virtual Utf8String FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                           ForDisplay forDisplay) const = 0;

    virtual Utf8String GetUnits() const = 0;
};

class DefaultFormatInfo : public IFormatInfo
{
public:
    void ResolveConstants(const Constants&) override {}
    Utf8String FormatString(const Utf8String& value, ForDisplay) const override { return value; }
    Utf8String FormatDouble(double value, ForDisplay forDisplay) const override;
    Utf8String FormatUInt(std::uint32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatInt(std::int32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatBool(bool value, ForDisplay forDisplay) const override;
    Utf8String FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                   ForDisplay forDisplay) const override;
    Utf8String GetUnits() const override { return {}; }
    void Write(XmlWriter&) const override {}
};

class NumberFormatInfo final : public DefaultFormatInfo
{
public:
    static constexpr std::int32_t NotGiven = -1;

    void ResolveConstants(const Constants& constants) override;
    Utf8String FormatDouble(double value, ForDisplay forDisplay) const override;
    Utf8String FormatUInt(std::uint32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatInt(std::int32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                   ForDisplay forDisplay) const override;
    Utf8String GetUnits() const override { return units; }
    void Write(XmlWriter& writer) const override;

    std::int32_t precision = NotGiven; // decimals
    std::int32_t padding = NotGiven;   // least number of integer digits
    std::int32_t width = NotGiven;     // significant digits; overrides the other two
    Utf8String units;                  // appended without a blank

private:
    Utf8String FormatInteger(double value, ForDisplay forDisplay) const;
    Utf8String FormatNumber(double value, std::int32_t pad, std::int32_t decimals, ForDisplay forDisplay) const;
};

// Shows a size with about three digits, in the unit that suits it.
class ByteFormatInfo final : public DefaultFormatInfo
{
public:
    Utf8String FormatDouble(double value, ForDisplay forDisplay) const override;
    Utf8String FormatUInt(std::uint32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatInt(std::int32_t value, ForDisplay forDisplay) const override;
    Utf8String FormatItemAttribute(ISysItemProperties* item, std::uint32_t attribute,
                                   ForDisplay forDisplay) const override;
    void Write(XmlWriter& writer) const override;

    Utf8String sourceUnits; // "bytes", "kb" or "mb"
};

} // namespace qz::wdr::uixml
