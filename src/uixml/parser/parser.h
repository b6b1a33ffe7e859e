#pragma once

#include "uixml/model/binding.h"
#include "uixml/model/item_definition.h"
#include "uixml/result.h"

#include <string_view>

// Each answers Success or MalformedDocument, and appends what was complete before an XML error. A number that cannot
// be read, a launch action for an application that is not registered and a lack of memory throw, and append nothing.
namespace qz::wdr::uixml
{

UixmlResult ParseBindings(std::string_view text, PointerList<Binding>& bindings);

// The definitions have their constants resolved; the constant "targetaddress" is the given host.
UixmlResult ParseDefinitions(std::string_view text, const WideString& targetHost, ILaunchStrategy* launchStrategy,
                             PointerList<ItemDefinition>& definitions);

} // namespace qz::wdr::uixml
