#pragma once

#include "uixml/model/change_info.h"
#include "uixml/model/logic_element.h"

#include <utility>

namespace qz::wdr::uixml
{

class Case;

// Applies the first of its cases that holds.
class Rule final : public ModelObject
{
public:
    // Answers whether a case applied. When a condition throws, the changes recorded before it stay.
    bool Apply(ISysItemProperties* item, ChangeInfoMap& changeSet) const;

    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    PointerList<Case> cases;
};

// Changes one property, command or message.
class CaseAction final : public ModelObject
{
public:
    explicit CaseAction(NarrowString parsedId) : target(std::move(parsedId)) {}

    void SetChange(Change change, Utf8String text) { changes.insert_or_assign(change, std::move(text)); }
    void Apply(ChangeInfoMap& changeSet) const;
    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    const NarrowString target;
    Changes changes;
};

class Case final : public ModelObject
{
public:
    bool Apply(ISysItemProperties* item, ChangeInfoMap& changeSet) const;
    void ResolveConstants(const Constants& constants);
    void Write(XmlWriter& writer) const override;

    IntrusivePtr<LogicElement> condition; // null for the default case
    PointerList<CaseAction> actions;
    PointerList<Rule> rules; // applied after the actions
};

} // namespace qz::wdr::uixml
