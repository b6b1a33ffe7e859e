#pragma once

#include "sdk/sys_item.h"

#include <optional>
#include <string>
#include <variant>

namespace standin::settings
{

// A GUID or a time is held as the text that shows it.
using Value = std::variant<bool, INT32, UINT32, double, std::wstring>;

// Nothing for an attribute that has no value or cannot be read.
std::optional<Value> ReadValue(ISysItem& item, AttributeId id);
std::optional<double> ReadNumber(ISysItem& item, AttributeId id);

// The length of the list whose count the attribute holds.
UINT32 ReadCount(ISysItem& item, AttributeId id);

// Throws the HRESULT of a failed write.
void WriteValue(ISysItem& item, AttributeId id, const Value& value);

PropertyType TypeOf(const Value& value) noexcept;
std::optional<double> AsNumber(const Value& value) noexcept;

// The whole text, but for blanks around it, with a decimal point. Nothing for a number that is not finite.
std::optional<double> ParseNumber(std::wstring_view text);

// Nothing for a number that the type cannot hold exactly.
std::optional<Value> NumberAs(PropertyType type, double number) noexcept;

// These two take a value as documents write it. Letter case does not count.
std::optional<Value> ParseValue(PropertyType type, const std::wstring& text);
bool Matches(const Value& value, const std::wstring& text);

} // namespace standin::settings
