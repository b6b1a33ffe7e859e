#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace qz::wdr::uixml
{

class AttributeListRangeInfo;
class BitSetRangeInfo;
class DelimitedListRangeInfo;
class ConstOptionsRangeInfo;
class MinMaxRangeInfo;

class IRangeInfoVisitor
{
public:
    virtual void Visit(const AttributeListRangeInfo& range) = 0;
    virtual void Visit(const BitSetRangeInfo& range) = 0;
    virtual void Visit(const DelimitedListRangeInfo& range) = 0;
    virtual void Visit(const ConstOptionsRangeInfo& range) = 0;
    virtual void Visit(const MinMaxRangeInfo& range) = 0;

protected:
    ~IRangeInfoVisitor() = default;
};

// The values that a property may take. A range only describes them; its user reads the item and checks the value.
class RangeInfo : public ModelObject
{
public:
    virtual bool IsOptionList() const { return true; }
    virtual void Accept(IRangeInfoVisitor& visitor) const = 0;

    // The attribute that holds the options, or 0.
    virtual std::uint32_t GetAttributeId() const { return sysAttr; }

    std::uint32_t sysAttr = 0;
};

template <class Derived>
class VisitableRangeInfo : public RangeInfo
{
public:
    // The range outlives the visit even if the visitor drops the definition.
    void Accept(IRangeInfoVisitor& visitor) const final
    {
        const IntrusivePtr<const Derived> self(static_cast<const Derived*>(this));
        visitor.Visit(*self);
    }
};

// The options are consecutive attributes.
class AttributeListRangeInfo final : public VisitableRangeInfo<AttributeListRangeInfo>
{
public:
    void Write(XmlWriter& writer) const override;

    std::uint32_t countAttr = 0;
};

// The options are the bits of one attribute.
class BitSetRangeInfo final : public VisitableRangeInfo<BitSetRangeInfo>
{
public:
    std::uint32_t GetAttributeId() const override { return sysAttr + index; }
    void Write(XmlWriter& writer) const override;

    std::uint32_t index = 0;
};

// The options are the pieces of one text attribute.
class DelimitedListRangeInfo final : public VisitableRangeInfo<DelimitedListRangeInfo>
{
public:
    std::uint32_t GetAttributeId() const override { return sysAttr + index; }
    const NarrowString& GetSeparator() const { return separator; }
    void Write(XmlWriter& writer) const override;

    std::uint32_t index = 0;
    NarrowString separator;
};

class ConstOptionsRangeInfo final : public VisitableRangeInfo<ConstOptionsRangeInfo>
{
public:
    void Write(XmlWriter& writer) const override;

    std::vector<Utf8String> options;
};

// An interval. A bound whose attribute is not 0 is read from the item.
class MinMaxRangeInfo final : public VisitableRangeInfo<MinMaxRangeInfo>
{
public:
    bool IsOptionList() const override { return false; }
    void Write(XmlWriter& writer) const override;

    std::uint32_t minAttr = 0;
    std::uint32_t maxAttr = 0;
    double min = std::numeric_limits<double>::min(); // positive, so that a range without "min" excludes zero
    double max = std::numeric_limits<double>::max();
};

} // namespace qz::wdr::uixml
