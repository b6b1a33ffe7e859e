#pragma once

#include "uixml/parser/attributes.h"
#include "uixml/result.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace qz::wdr::uixml
{

// The model is evaluated, written and destroyed recursively, so a document must not be able to make it deep.
inline constexpr std::size_t MaxNestingDepth = 256;

// Receives the elements of a document by their local names. It may throw.
class ElementHandler
{
public:
    virtual void OnStartElement(std::string_view name, const Attributes& attributes) = 0;
    virtual void OnEndElement(std::string_view name) = 0;
    virtual void OnCharacterData(std::string_view) {}

protected:
    ~ElementHandler() = default;
};

// Reads a whole document. An element that has a namespace other than the accepted ones, which are given in lower case,
// is skipped with all elements inside it.
//
// Answers Success or MalformedDocument. An exception of the handler ends the parse and is thrown from here.
UixmlResult ReadDocument(std::string_view text, std::span<const std::string_view> acceptedNamespaces,
                         ElementHandler& handler);

} // namespace qz::wdr::uixml
