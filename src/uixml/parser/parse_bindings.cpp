/*
 * Reads a bindings document into a list of bindings, each with an id, an optional expert and an
 * optional condition. The parser acts on "binding" tags itself and hands other elements to a
 * condition builder, which is reset at the start of a binding and emptied at its end. A binding
 * that names an expert gets a test for it joined to its own condition. Those whose condition
 * cannot be relied on are left out without failing the document.
 */
#include "sdk/attribute_ids.h"
#include "uixml/model/keyword.h"
#include "uixml/parser/condition_builder.h"
#include "uixml/parser/document_reader.h"
#include "uixml/parser/parser.h"

namespace qz::wdr::uixml
{

namespace
{

constexpr std::string_view BindingNamespaces[] = {
    "http://www.qzarnel.example/uixml/binding/v2.0",
    "http://www.qzarnel.example/uixml/binding/2014",
};

// The condition may be null.
IntrusivePtr<LogicElement> RequireExpert(const NarrowString& expert, IntrusivePtr<LogicElement> condition)
{
    // The arguments are the attribute, its index, the value to compare with and the count
    // attribute, in the same order as for an "eq" element.
    auto hasExpert = MakeIntrusive<EqElement>(attr::ExpertName, 0, Utf8String(WideString(expert)), attr::ExpertCount);
    if (!condition)
        return hasExpert;

    auto both = MakeIntrusive<AndElement>();
    both->children = {std::move(hasExpert), std::move(condition)};
    return both;
}

class BindingsParser final : public ElementHandler
{
public:
    void OnStartElement(std::string_view name, const Attributes& attributes) override
    {
        // The root element is kept from the builder, which would count it as unknown. Its end tag
        // needs no such test, as the builder ignores names that are not its parents.
        if (IsKeyword(name, "binding"))
            StartBinding(attributes);
        else if (!IsKeyword(name, "allbindings"))
            m_conditions.OnStartElement(name, attributes);
    }

    void OnEndElement(std::string_view name) override
    {
        if (IsKeyword(name, "binding"))
            EndBinding();
        else
            m_conditions.OnEndElement(name);
    }

    const PointerList<Binding>& Bindings() const noexcept { return m_bindings; }

private:
    void StartBinding(const Attributes& attributes)
    {
        // Drops whatever stood between bindings, so it cannot become part of this condition.
        m_conditions.Reset();
        m_binding = MakeIntrusive<Binding>();
        m_binding->id = attributes.Identifier("id");
        m_binding->sysExpert = attributes.Identifier("sysexpert");
    }

    void EndBinding()
    {
        // Called before any return, so the builder is empty even when the binding is dropped.
        auto outcome = m_conditions.Finish();
        auto binding = std::move(m_binding);
        // The binding is null at the outer end tag when bindings are nested, since the inner one
        // replaced it and was moved out. Unknown elements matter only next to a condition: a
        // binding that has none is kept in spite of them.
        if (!binding || outcome.hasEmptyNot || (outcome.condition && outcome.hasUnknownElement))
            return;

        binding->condition = std::move(outcome.condition);
        if (!binding->sysExpert.IsEmpty())
            binding->condition = RequireExpert(binding->sysExpert, binding->condition);
        m_bindings.push_back(std::move(binding));
    }

    ConditionBuilder m_conditions;
    IntrusivePtr<Binding> m_binding;
    PointerList<Binding> m_bindings;
};

} // namespace

UixmlResult ParseBindings(std::string_view text, PointerList<Binding>& bindings)
{
    BindingsParser parser;
    const UixmlResult result = ReadDocument(text, BindingNamespaces, parser);
    // Appends to what the caller already has, and does so for a malformed document too, with the
    // bindings that ended before the error. When reading throws, the caller's list stays
    // untouched.
    bindings.insert(bindings.end(), parser.Bindings().begin(), parser.Bindings().end());
    return result;
}

} // namespace qz::wdr::uixml
