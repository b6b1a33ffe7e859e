#pragma once

#include "uixml/model/format_info.h"
#include "uixml/model/launch_strategy.h"

#include <cstdint>
#include <utility>

namespace qz::wdr::uixml
{

// A piece of a browse address or of a command line.
class ArgSegmentDefinition : public ModelObject
{
public:
    explicit ArgSegmentDefinition(NarrowString name = {}) : m_name(std::move(name)) {}

    // Empty for literal text.
    const NarrowString& GetName() const { return m_name; }

    virtual Utf8String GetValue(const NarrowString& appId, ISysItemProperties* item) const = 0;
    virtual void ResolveConstants(const Constants&) {}

private:
    NarrowString m_name;
};

class StringArgSegment final : public ArgSegmentDefinition
{
public:
    explicit StringArgSegment(Utf8String text) : m_text(std::move(text)) {}

    Utf8String GetValue(const NarrowString&, ISysItemProperties*) const override { return m_text; }
    void ResolveConstants(const Constants& constants) override;

    // The text is part of the action's template.
    void Write(XmlWriter&) const override {}

private:
    Utf8String m_text;
};

// A formatted attribute of the item, chosen as a property's is.
class SysApiArgSegment final : public ArgSegmentDefinition
{
public:
    using ArgSegmentDefinition::ArgSegmentDefinition;

    // Throws InvalidArgument without an item, or when the attribute has no value.
    Utf8String GetValue(const NarrowString& appId, ISysItemProperties* item) const override;
    void ResolveConstants(const Constants& constants) override;
    void Write(XmlWriter& writer) const override;

    std::uint32_t sysAttr = 0;
    NarrowString sysExpert;
    std::uint32_t index = 0;
    IntrusivePtr<IFormatInfo> format = MakeIntrusive<DefaultFormatInfo>();
};

// A value that is registered for the launched application.
class RegisteredArgSegment final : public ArgSegmentDefinition
{
public:
    RegisteredArgSegment(NarrowString name, IntrusivePtr<ILaunchStrategy> strategy);

    Utf8String GetValue(const NarrowString& appId, ISysItemProperties* item) const override;
    void Write(XmlWriter& writer) const override;

private:
    IntrusivePtr<ILaunchStrategy> m_strategy;
};

} // namespace qz::wdr::uixml
