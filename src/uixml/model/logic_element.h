#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>

namespace qz::wdr::uixml
{

// A condition on the attributes of a system item.
class LogicElement : public ModelObject
{
public:
    static constexpr std::uint32_t OwnAttribute = 0;

    // An attribute given here is tested in place of the one that each leaf names. Throws InvalidArgument for a null
    // item, and as CompareAttributeValue does.
    bool Evaluate(ISysItemProperties* item, std::uint32_t attribute = OwnAttribute) const;

private:
    virtual bool Holds(ISysItemProperties& item, std::uint32_t attribute) const = 0;
};

class CollectionLogicElement : public LogicElement
{
public:
    // Last in the document first. They are evaluated and written in this order.
    PointerList<LogicElement> children;
};

class AndElement final : public CollectionLogicElement
{
public:
    void Write(XmlWriter& writer) const override;

private:
    bool Holds(ISysItemProperties& item, std::uint32_t attribute) const override;
};

class OrElement final : public CollectionLogicElement
{
public:
    void Write(XmlWriter& writer) const override;

private:
    bool Holds(ISysItemProperties& item, std::uint32_t attribute) const override;
};

class NotElement final : public LogicElement
{
public:
    void Write(XmlWriter& writer) const override;

    // The parser hands out no NotElement without one.
    IntrusivePtr<LogicElement> child;

private:
    bool Holds(ISysItemProperties& item, std::uint32_t attribute) const override;
};

class PropertyLogicElement : public LogicElement
{
public:
    std::uint32_t sysAttr = 0;
    std::uint32_t index = 0;

protected:
    std::uint32_t Tested(std::uint32_t attribute) const
    {
        return attribute == OwnAttribute ? sysAttr + index : attribute;
    }
};

// The attribute equals the value. With a count attribute, any element of the array that starts at sysAttr may.
class EqElement final : public PropertyLogicElement
{
public:
    EqElement(std::uint32_t attribute, std::uint32_t offset, Utf8String expected, std::uint32_t countAttribute);

    void Write(XmlWriter& writer) const override;

    Utf8String value;
    std::uint32_t countAttr;

private:
    bool Holds(ISysItemProperties& item, std::uint32_t attribute) const override;
    bool Matches(ISysItemProperties& item, std::uint32_t attribute) const;
};

class HasElement final : public PropertyLogicElement
{
public:
    void Write(XmlWriter& writer) const override;

private:
    bool Holds(ISysItemProperties& item, std::uint32_t attribute) const override;
};

} // namespace qz::wdr::uixml
