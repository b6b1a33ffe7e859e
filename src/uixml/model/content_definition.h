#pragma once

#include "sdk/sys_item.h"
#include "uixml/model/definition_base.h"
#include "uixml/model/format_info.h"
#include "uixml/model/range_info.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qz::wdr::uixml
{

// A property or an array table of a group.
class ContentDefinition : public DefinitionBase
{
public:
    using DefinitionBase::DefinitionBase;

    // The content that stands for this declaration and an earlier one with the same merge key. The later wins a tie.
    virtual IntrusivePtr<ContentDefinition> Merge(IntrusivePtr<ContentDefinition> earlier, ISysItemProperties* item);

    virtual void ResolveConstants(const Constants& constants) = 0;
    virtual bool IsTable() const = 0;
    virtual NarrowString GetParsedId() const = 0;
    virtual void AppendDelayedAttributeIds(std::vector<std::uint32_t>& ids) const = 0;

    // Empty for a content without an id, which never merges.
    NarrowString GetMergeKey() const;
};

PropertyType ParsePropertyType(std::string_view text);
std::string_view PropertyTypeToText(PropertyType type); // empty for None

enum class Visibility : std::uint32_t
{
    WhenDefined,
    Always,
    Hidden,
};

struct PropertyFields
{
    static constexpr std::uint32_t MultilineFlag = 0x1;

    Utf8String caption;
    std::uint32_t sysAttr = 0;
    std::uint32_t index = 0;
    NarrowString sysExpert;
    bool writable = false;
    Visibility visibility = Visibility::WhenDefined;
    bool delayed = false;
    std::optional<Utf8String> undefinedIf;
    Utf8String placeholder;
    PropertyType type = PropertyType::None;
    IntrusivePtr<RangeInfo> range;    // may be null
    IntrusivePtr<IFormatInfo> format; // may be null
    std::uint32_t flags = 0;
};

class PropertyDefinition final : public ContentDefinition, public PropertyFields
{
public:
    using ContentDefinition::ContentDefinition;

    // sysAttr plus the position of sysExpert among the item's experts or, failing that, plus index.
    std::uint32_t GetAttributeId(ISysItemProperties* item) const;

    // False when the attribute has no value or equals undefinedIf. Throws as CompareAttributeValue does.
    bool IsDefined(ISysItemProperties* item) const;

    std::string_view GetVisibilityText() const;

    // The copy shares the range and the format.
    IntrusivePtr<PropertyDefinition> Clone() const;

    // A winner without a caption gets the loser's.
    IntrusivePtr<ContentDefinition> Merge(IntrusivePtr<ContentDefinition> earlier, ISysItemProperties* item) override;

    void ResolveConstants(const Constants& constants) override;
    bool IsTable() const override { return false; }
    NarrowString GetParsedId() const override;
    void AppendDelayedAttributeIds(std::vector<std::uint32_t>& ids) const override;
    void Write(XmlWriter& writer) const override;
};

// One row for each element of an array, one column for each property.
class TableDefinition final : public ContentDefinition
{
public:
    using ContentDefinition::ContentDefinition;

    void ResolveConstants(const Constants& constants) override;
    bool IsTable() const override { return true; }
    NarrowString GetParsedId() const override;
    void AppendDelayedAttributeIds(std::vector<std::uint32_t>& ids) const override;
    void Write(XmlWriter& writer) const override;

    std::uint32_t countAttr = 0; // holds the number of rows
    PointerList<PropertyDefinition> columns;
};

} // namespace qz::wdr::uixml
