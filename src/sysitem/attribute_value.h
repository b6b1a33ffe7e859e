#pragma once

#include "qz/pkw/abs_time.h"
#include "qz/pkw/string.h"
#include "sdk/sys_item.h"

#include <variant>

// Reads of an attribute whose type is known only at run time. Each throws the HRESULT of a failed read.

// Empty for the types that are neither a number, a boolean nor a text.
using AttributeValue = std::variant<std::monostate, bool, INT32, UINT32, double, WideString>;

PropertyType ReadAttributeType(ISysItem& item, AttributeId id);
AttributeValue ReadAttributeValue(ISysItem& item, AttributeId id);

// An item without ISysItemProperties gives whole seconds only.
qz::pkw::AbsTime ReadAttributeTime(ISysItem& item, AttributeId id);

// The same text in every locale. Throws E_FAIL for an unknown type.
WideString ItemAttributeValueToText(ISysItem& item, AttributeId id, PropertyType type);

// The words in hexadecimal, least significant first.
NarrowString FormatTimeWords(const SysTime& time);
