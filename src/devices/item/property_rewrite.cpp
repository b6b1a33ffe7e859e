#include "devices/item/property_rewrite.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/hresult.h"

namespace
{

template <class Value, auto Getter, auto Setter>
HRESULT RewriteValue(ISysItemProperties& changes, AttributeId id)
{
    Value value{};
    ThrowIfFailed((changes.*Getter)(id, &value));
    return (changes.*Setter)(id, value);
}

HRESULT RewriteString(ISysItemProperties& changes, AttributeId id)
{
    BstrHolder text;
    ThrowIfFailed(changes.GetStringProperty(id, text.Put()));
    return changes.SetStringProperty(id, text.Get());
}

HRESULT RewriteTime(ISysItemProperties& changes, AttributeId id)
{
    SysTime time{};
    ThrowIfFailed(changes.GetTimeProperty(id, &time));
    return changes.SetTimeProperty(id, &time);
}

HRESULT RewriteProperty(ISysItemProperties& changes, AttributeId id)
{
    PropertyType type = PropertyType::None;
    ThrowIfFailed(changes.GetPropertyType(id, &type));
    switch (type)
    {
    case PropertyType::Bool:
        return RewriteValue<BOOL, &ISysItem::GetBoolProperty, &ISysItem::SetBoolProperty>(changes, id);
    case PropertyType::Int32:
        return RewriteValue<INT32, &ISysItem::GetInt32Property, &ISysItem::SetInt32Property>(changes, id);
    case PropertyType::UInt32:
        return RewriteValue<UINT32, &ISysItem::GetUInt32Property, &ISysItem::SetUInt32Property>(changes, id);
    case PropertyType::Double:
        return RewriteValue<double, &ISysItem::GetDoubleProperty, &ISysItem::SetDoubleProperty>(changes, id);
    case PropertyType::Guid:
        return RewriteValue<GUID, &ISysItem::GetGuidProperty, &ISysItem::SetGuidProperty>(changes, id);
    case PropertyType::String:
        return RewriteString(changes, id);
    case PropertyType::Time:
        return RewriteTime(changes, id);
    default:
        return E_FAIL;
    }
}

} // namespace

bool RewriteItemProperties(ISysItemProperties& changes, const std::set<AttributeId>& excluded)
{
    CqzComPtr<ISysPropertyIdEnumerator> ids;
    ThrowIfFailed(changes.EnumPropertyIds(ids.Put()));
    ThrowIfFailed(changes.ClearModifiedFlags());

    bool rewritten = false;
    ULONG fetched = 0;
    for (AttributeId id = 0; ThrowIfFailed(ids->Next(1, &id, &fetched)) == S_OK;)
    {
        if (excluded.contains(id))
            continue;
        ThrowIfFailed(RewriteProperty(changes, id));
        rewritten = true;
    }
    return rewritten;
}
