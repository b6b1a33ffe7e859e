#include "standins/host/settings/value.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/hresult.h"
#include "standins/host/core/text.h"
#include "sysitem/attribute_value.h"
#include "sysitem/item_attributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace standin::settings
{
namespace
{

template <class Integer>
std::optional<Value> WholeNumber(double number) noexcept
{
    using Limits = std::numeric_limits<Integer>;
    if (number != std::trunc(number) || number < Limits::min() || number > Limits::max())
        return std::nullopt;
    return static_cast<Integer>(number);
}

std::optional<Value> ReadTime(ISysItem& item, AttributeId id)
{
    std::optional<Value> text;
    HostCall([&] { text = std::wstring(qz::pkw::osdep::AbsTimeToString(ReadAttributeTime(item, id)).View()); });
    return text;
}

} // namespace

std::optional<Value> ReadValue(ISysItem& item, AttributeId id)
{
    const ItemAttributes attributes(&item);
    switch (attributes.Type(id).value_or(PropertyType::None))
    {
    case PropertyType::Bool:
        return attributes.Bool(id);
    case PropertyType::Int32:
        return attributes.I32(id);
    case PropertyType::UInt32:
        return attributes.U32(id);
    case PropertyType::Double:
        return attributes.F64(id);
    case PropertyType::Time:
        return ReadTime(item, id);
    case PropertyType::Guid:
        if (const auto guid = attributes.Guid(id))
            return std::wstring(qz::pkw::GuidToString(*guid));
        break;
    case PropertyType::String:
        if (const auto text = attributes.String(id))
            return std::wstring(text->View());
        break;
    case PropertyType::None:
        break;
    }
    return std::nullopt;
}

std::optional<double> ReadNumber(ISysItem& item, AttributeId id)
{
    const std::optional<Value> value = ReadValue(item, id);
    return value ? AsNumber(*value) : std::nullopt;
}

UINT32 ReadCount(ISysItem& item, AttributeId id)
{
    return static_cast<UINT32>(std::clamp<double>(ReadNumber(item, id).value_or(0), 0, attr::MaxListLength));
}

void WriteValue(ISysItem& item, AttributeId id, const Value& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        ThrowIfFailed(item.SetBoolProperty(id, *flag));
    else if (const auto* integer = std::get_if<INT32>(&value))
        ThrowIfFailed(item.SetInt32Property(id, *integer));
    else if (const auto* natural = std::get_if<UINT32>(&value))
        ThrowIfFailed(item.SetUInt32Property(id, *natural));
    else if (const auto* real = std::get_if<double>(&value))
        ThrowIfFailed(item.SetDoubleProperty(id, *real));
    else
        ThrowIfFailed(item.SetStringProperty(id, std::get<std::wstring>(value).c_str()));
}

PropertyType TypeOf(const Value& value) noexcept
{
    using enum PropertyType;
    constexpr PropertyType Types[std::variant_size_v<Value>] = {Bool, Int32, UInt32, Double, String};
    return Types[value.index()];
}

std::optional<double> AsNumber(const Value& value) noexcept
{
    if (const auto* integer = std::get_if<INT32>(&value))
        return *integer;
    if (const auto* natural = std::get_if<UINT32>(&value))
        return *natural;
    const auto* real = std::get_if<double>(&value);
    return real ? std::optional(*real) : std::nullopt;
}

std::optional<double> ParseNumber(std::wstring_view text)
{
    std::string digits = ToUtf8(text);
    digits.erase(digits.find_last_not_of(' ') + 1);
    digits.erase(0, digits.find_first_not_of(" +"));

    double number = 0;
    const char* const end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<Value> NumberAs(PropertyType type, double number) noexcept
{
    if (type == PropertyType::Int32)
        return WholeNumber<INT32>(number);
    if (type == PropertyType::UInt32)
        return WholeNumber<UINT32>(number);
    return type == PropertyType::Double && std::isfinite(number) ? std::optional<Value>(number) : std::nullopt;
}

std::optional<Value> ParseValue(PropertyType type, const std::wstring& text)
{
    if (type == PropertyType::String)
        return text;
    if (type == PropertyType::Bool)
    {
        const bool isTrue = EqualsIgnoringCase(text, L"true");
        return isTrue || EqualsIgnoringCase(text, L"false") ? std::optional<Value>(isTrue) : std::nullopt;
    }
    const std::optional<double> number = ParseNumber(text);
    return number ? NumberAs(type, *number) : std::nullopt;
}

bool Matches(const Value& value, const std::wstring& text)
{
    if (const auto* own = std::get_if<std::wstring>(&value))
        return EqualsIgnoringCase(*own, text);
    return ParseValue(TypeOf(value), text) == value;
}

} // namespace standin::settings
