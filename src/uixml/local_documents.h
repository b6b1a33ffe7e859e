#pragma once

#include "qz/pkw/string.h"
#include "uixml/result.h"

#include <vector>

// The local system has no use for its web server: its documents are joined here, out of the files of one folder.
//
// Each appends the content of a root element to the text, and empties the text after a failure. A lack of memory
// throws.
namespace qz::wdr::uixml
{

// Throws NotFound2 when there is no shared folder.
WideString GetLocalUixmlFolder();

// Every NAME.binding.xml, with NAME as its id. A missing folder has none.
UixmlResult ReadLocalBindings(const WideString& folder, NarrowString& text);

// NAME.def.xml of each name, with NAME as its id, and the constants file that suits the language best, if any.
UixmlResult ReadLocalDefinitions(const WideString& folder, const std::vector<WideString>& names,
                                 const WideString& language, NarrowString& text);

} // namespace qz::wdr::uixml
