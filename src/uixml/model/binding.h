#pragma once

#include "uixml/model/logic_element.h"

namespace qz::wdr::uixml
{

// Selects an item definition for the system items that meet a condition.
class Binding final : public pkw::RefCountedThreadSafePolicy
{
public:
    bool AppliesTo(ISysItemProperties* item) const { return condition && condition->Evaluate(item); }

    NarrowString id; // the name of the item definition
    NarrowString sysExpert;
    IntrusivePtr<LogicElement> condition; // includes the test for sysExpert; null never applies
};

} // namespace qz::wdr::uixml
