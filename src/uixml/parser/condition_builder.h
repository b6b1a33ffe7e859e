#pragma once

#include "uixml/model/logic_element.h"
#include "uixml/parser/attributes.h"

#include <string_view>

namespace qz::wdr::uixml
{

// Assembles "eq", "has", "and", "or" and "not" elements bottom-up: each start tag pushes an element, and the end tag
// of a parent takes its children off the stack.
class ConditionBuilder
{
public:
    struct Outcome
    {
        IntrusivePtr<LogicElement> condition; // the last one at the top level; null when there is none
        bool isAlone = false;                 // nothing else was left at the top level
        bool hasUnknownElement = false;
        bool hasEmptyNot = false; // the condition must then not be evaluated
    };

    // Any element may be passed; one that is no condition element counts as unknown.
    void OnStartElement(std::string_view name, const Attributes& attributes);
    void OnEndElement(std::string_view name);

    void ForgetUnknownElements() noexcept { m_hasUnknownElement = false; }

    // Each leaves nothing behind for the next condition.
    Outcome Finish();
    void Reset() noexcept;

private:
    template <class Collection>
    void EndCollection();
    void EndNot();
    IntrusivePtr<LogicElement> Pop();

    PointerList<LogicElement> m_stack;
    bool m_hasUnknownElement = false;
    bool m_hasEmptyNot = false;
};

} // namespace qz::wdr::uixml
