/*
 * Turns short pieces of XML into model objects for the UIXML tests, and objects back into text
 * that is easy to compare. The parse helpers wrap their text in the enclosing elements and pass it
 * inward to the real parser, through ParseItems or ParseBindingList. A result other than Success
 * and an element that is not there both throw, so a test does not go on with an incomplete model.
 */
#pragma once

#include "qz/pkw/exception.h"
#include "tests/support/fake_item.h"
#include "uixml/model/item_definition.h"
#include "uixml/parser/parser.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

using namespace qz::wdr::uixml;
namespace exceptions = qz::pkw::exception;

// The tests build their models the way the module does, from text.

inline PointerList<ItemDefinition> ParseItems(const std::string& items, ILaunchStrategy* strategy = nullptr)
{
    PointerList<ItemDefinition> definitions;
    if (ParseDefinitions("<definitions>" + items + "</definitions>", L"target", strategy, definitions) !=
        UixmlResult::Success)
        throw std::runtime_error("malformed: " + items);
    return definitions;
}

// The item has the id "i".
inline IntrusivePtr<ItemDefinition> ParseItem(const std::string& children, ILaunchStrategy* strategy = nullptr)
{
    return ParseItems("<item id='i'>" + children + "</item>", strategy).at(0);
}

inline IntrusivePtr<GroupDefinition> ParseGroup(const std::string& children)
{
    return ParseItem("<group>" + children + "</group>")->groups.at(0);
}

inline PropertyDefinition& PropertyAt(const GroupDefinition& group, std::size_t index)
{
    // Throws if there is no content at the index, or if it is something other than a property,
    // such as a table.
    return dynamic_cast<PropertyDefinition&>(*group.contents.at(index));
}

inline IntrusivePtr<PropertyDefinition> ParseProperty(const std::string& attributes, const std::string& children = {})
{
    // The group is released at the end of this statement, so the returned pointer has to keep the
    // property alive by itself.
    return &PropertyAt(*ParseGroup("<property " + attributes + ">" + children + "</property>"), 0);
}

inline PointerList<Binding> ParseBindingList(const std::string& content)
{
    PointerList<Binding> bindings;
    if (ParseBindings("<allbindings>" + content + "</allbindings>", bindings) != UixmlResult::Success)
        throw std::runtime_error("malformed: " + content);
    return bindings;
}

// As UTF-8, with apostrophes for quotation marks so that it can be compared with a plain literal.
inline std::string XmlOf(const ModelObject& object)
{
    std::string text(Utf8String(object.ToXml()).View());
    std::ranges::replace(text, '"', '\'');
    return text;
}

// The ids, each followed by a blank.
inline std::string IdsOf(const auto& list)
{
    std::string ids;
    // An element with an empty id still adds its blank, so it can be seen and counted in the
    // result.
    for (const auto& each : list)
        ids.append(each->id.View()).append(" ");
    return ids;
}

inline std::string Repeated(std::string_view text, std::size_t count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}
