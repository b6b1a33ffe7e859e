#pragma once

#include "qz/pkw/string.h"

// A definitions document: an item's own definitions, then a message in its "settings" group which says that the
// device's name is not unique. Nothing is escaped.
WideString BuildUixmlMessageXml(const WideString& ownDefinitions, const wchar_t* id, const wchar_t* severity);
