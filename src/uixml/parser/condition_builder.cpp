/*
 * Builds a condition tree from start and end tags with a single stack. A start tag pushes its
 * element, and the end tag of a parent moves the elements above it into the parent, which stays on
 * the stack as a finished element. Problems are not thrown but collected in flags, which Finish
 * hands over together with the topmost element. Either Finish or Reset has to run between two
 * conditions, or the elements of the first would mix with the second.
 */
#include "uixml/parser/condition_builder.h"

#include "uixml/model/keyword.h"

#include <typeinfo>

namespace qz::wdr::uixml
{

namespace
{

// For final classes this answers what dynamic_cast would, in a fraction of the time.
template <class Element>
Element* As(const IntrusivePtr<LogicElement>& element)
{
    // Compares the exact class, so this would miss classes derived from Element. The element must
    // not be null.
    const LogicElement& object = *element;
    return typeid(object) == typeid(Element) ? static_cast<Element*>(element.Get()) : nullptr;
}

bool IsEmptyNot(const IntrusivePtr<LogicElement>& element)
{
    const auto* negation = As<NotElement>(element);
    return negation && !negation->child;
}

IntrusivePtr<LogicElement> MakeEq(const Attributes& attributes)
{
    return MakeIntrusive<EqElement>(attributes.Unsigned("sysattr"), attributes.Unsigned("index"),
                                    attributes.Display("value"), attributes.Unsigned("count"));
}

IntrusivePtr<LogicElement> MakeHas(const Attributes& attributes)
{
    auto element = MakeIntrusive<HasElement>();
    element->sysAttr = attributes.Unsigned("sysattr");
    return element;
}

template <class Element>
IntrusivePtr<LogicElement> MakeParent(const Attributes&)
{
    return MakeIntrusive<Element>();
}

struct ConditionElement
{
    std::string_view name;
    IntrusivePtr<LogicElement> (*make)(const Attributes&);
};

constexpr ConditionElement ConditionElements[] = {
    {"eq", MakeEq},
    {"has", MakeHas},
    {"and", MakeParent<AndElement>},
    {"or", MakeParent<OrElement>},
    {"not", MakeParent<NotElement>},
};

} // namespace

void ConditionBuilder::OnStartElement(std::string_view name, const Attributes& attributes)
{
    for (const ConditionElement& element : ConditionElements)
    {
        if (IsKeyword(name, element.name))
            return m_stack.push_back(element.make(attributes));
    }
    // Nothing is pushed for an unknown element, so condition elements inside it count as children
    // of the parent around it.
    m_hasUnknownElement = true;
}

void ConditionBuilder::OnEndElement(std::string_view name)
{
    // "eq" and "has" are complete once their start tag is read, so their end tags need no step,
    // and neither do those of unknown elements.
    if (IsKeyword(name, "and"))
        EndCollection<AndElement>();
    else if (IsKeyword(name, "or"))
        EndCollection<OrElement>();
    else if (IsKeyword(name, "not"))
        EndNot();
}

ConditionBuilder::Outcome ConditionBuilder::Finish()
{
    Outcome outcome;
    if (!m_stack.empty())
        outcome.condition = Pop();
    // This has to follow the Pop: of two elements at the top level the second becomes the
    // condition, and the first, still on the stack, makes this false.
    outcome.isAlone = m_stack.empty();
    outcome.hasUnknownElement = m_hasUnknownElement;
    outcome.hasEmptyNot = m_hasEmptyNot;
    Reset();
    return outcome;
}

void ConditionBuilder::Reset() noexcept
{
    m_stack.clear();
    m_hasUnknownElement = false;
    m_hasEmptyNot = false;
}

// The element that ends is the topmost one of its class without children. If it gets none, it disappears.
template <class Collection>
void ConditionBuilder::EndCollection()
{
    // For "and" around "eq" and "has" the stack is and, eq, has. The loop pops "has", then "eq",
    // and stops at the "and", so the children are stored in reverse document order.
    PointerList<LogicElement> children;
    while (!m_stack.empty())
    {
        // An open collection has no children yet, and a finished one has at least one. That is how
        // an inner "and" that has ended is taken as a child and not mistaken for the outer one.
        if (auto* parent = As<Collection>(m_stack.back()); parent && parent->children.empty())
        {
            if (children.empty())
                m_stack.pop_back();
            else
                parent->children = std::move(children);
            return;
        }
        children.push_back(Pop());
    }
}

void ConditionBuilder::EndNot()
{
    // With fewer than two elements there is nothing above the "not" that could be its child.
    if (m_stack.size() < 2)
    {
        m_hasEmptyNot = true;
        return;
    }
    // In an "and" that holds just an empty "not", the element popped here is that "not" itself.
    // Pop reports it, and as the "and" below is no NotElement, it is dropped.
    auto child = Pop();
    if (auto* parent = As<NotElement>(m_stack.back()))
        parent->child = std::move(child);
}

// Everything that becomes a child or a condition passes here.
IntrusivePtr<LogicElement> ConditionBuilder::Pop()
{
    auto element = std::move(m_stack.back());
    m_stack.pop_back();
    // Once set, the flag stays until Reset, so one empty "not" anywhere in the tree marks the
    // whole condition.
    m_hasEmptyNot = m_hasEmptyNot || IsEmptyNot(element);
    return element;
}

} // namespace qz::wdr::uixml
