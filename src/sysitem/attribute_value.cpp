#include "sysitem/attribute_value.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/float_text.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/integer_text.h"

#include <bit>
#include <cstdio>

using namespace qz::pkw;

namespace
{

template <class Interface, class T>
T Read(Interface& item, HRESULT (STDMETHODCALLTYPE Interface::*getter)(AttributeId, T*) noexcept, AttributeId id)
{
    T value{};
    ThrowIfFailed((item.*getter)(id, &value));
    return value;
}

WideString ReadString(ISysItem& item, AttributeId id)
{
    BstrHolder text;
    ThrowIfFailed(item.GetStringProperty(id, text.Put()));
    return BstrToWideString(text);
}

} // namespace

PropertyType ReadAttributeType(ISysItem& item, AttributeId id)
{
    return Read(item, &ISysItem::GetPropertyType, id);
}

AttributeValue ReadAttributeValue(ISysItem& item, AttributeId id)
{
    switch (ReadAttributeType(item, id))
    {
    case PropertyType::Bool:
        return Read(item, &ISysItem::GetBoolProperty, id) != FALSE;
    case PropertyType::Int32:
        return Read(item, &ISysItem::GetInt32Property, id);
    case PropertyType::UInt32:
        return Read(item, &ISysItem::GetUInt32Property, id);
    case PropertyType::Double:
        return Read(item, &ISysItem::GetDoubleProperty, id);
    case PropertyType::String:
        return ReadString(item, id);
    default:
        return {};
    }
}

AbsTime ReadAttributeTime(ISysItem& item, AttributeId id)
{
    if (const auto properties = Query<ISysItemProperties>(&item))
        return std::bit_cast<AbsTime>(Read(*properties, &ISysItemProperties::GetTimeProperty, id));

    const SysDateTime time = Read(item, &ISysItem::GetDateTimeProperty, id);
    return DateTimeFieldsToAbsTime(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

WideString ItemAttributeValueToText(ISysItem& item, AttributeId id, PropertyType type)
{
    constexpr int Decimals = 6;
    switch (type)
    {
    case PropertyType::Bool:
        return osdep::IntegerToString(Read(item, &ISysItem::GetBoolProperty, id));
    case PropertyType::Int32:
        return osdep::IntegerToString(Read(item, &ISysItem::GetInt32Property, id));
    case PropertyType::UInt32:
        return osdep::IntegerToString(Read(item, &ISysItem::GetUInt32Property, id));
    case PropertyType::Double:
        return osdep::FloatToString<wchar_t>(Read(item, &ISysItem::GetDoubleProperty, id), osdep::ClassicLocaleName,
                                             osdep::Notation::Fixed, Decimals);
    case PropertyType::Guid:
        return GuidToString(Read(item, &ISysItem::GetGuidProperty, id));
    case PropertyType::String:
        return ReadString(item, id);
    case PropertyType::Time:
        return WideString(FormatTimeWords(std::bit_cast<SysTime>(ReadAttributeTime(item, id))));
    default:
        ThrowHResult(E_FAIL);
    }
}

NarrowString FormatTimeWords(const SysTime& time)
{
    const auto [first, second, third, fourth] = time.words;
    char text[sizeof "FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"];
    std::snprintf(text, sizeof text, "%X %X %X %X", first, second, third, fourth);
    return text;
}
