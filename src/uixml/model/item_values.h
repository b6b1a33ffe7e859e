#pragma once

#include "qz/pkw/string.h"
#include "sdk/sys_item.h"

#include <cstdint>
#include <optional>

// How the model looks at a system item, and compares its values with the texts of a document.
namespace qz::wdr::uixml
{

// Throws InvalidArgument for null.
ISysItemProperties& RequireItem(ISysItemProperties* item);

bool LacksValue(ISysItemProperties& item, AttributeId attribute);

// How many entries to look at, of a list that claims to have that many. The claim may come from any attribute that a
// document names.
std::uint32_t BoundListLength(std::int32_t count) noexcept;

// Expert names ignore case. Nothing for an empty name or a null item; an expert that cannot be read is passed over.
std::optional<std::uint32_t> FindExpertPosition(ISysItemProperties* item, const NarrowString& expert);
std::optional<std::int32_t> FindExpertWeight(ISysItemProperties* item, const NarrowString& expert);

inline constexpr char TrueText[] = "True";
inline constexpr char FalseText[] = "False";

// Ignores case. Any other text throws UnableToConvert.
bool StringToBoolean(const Utf8String& text, const char* trueText, const char* falseText);

// Each reads the text as a value of the other's type, and throws UnableToConvert when it is none. Texts ignore case.
bool TextEquals(const Utf8String& text, bool value);
bool TextEquals(const Utf8String& text, std::int32_t value);
bool TextEquals(const Utf8String& text, std::uint32_t value);
bool TextEquals(const Utf8String& text, double value);
bool TextEquals(const Utf8String& text, const Utf8String& value);

// A GUID or a time equals nothing. Throws the HRESULT of a failed read, and as TextEquals does.
bool CompareAttributeValue(ISysItemProperties& item, AttributeId attribute, const Utf8String& text);

// For std::visit on an AttributeValue.
template <class... Cases>
struct Overloaded : Cases...
{
    using Cases::operator()...;
};

template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace qz::wdr::uixml
