#pragma once

#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/sys_item.h"

#include <optional>

// Typed reads of a system item, which it borrows. A read that fails, or of a null item, gives no value.
class ItemAttributes
{
public:
    ItemAttributes(ISysItem* item) noexcept : m_item(item) {}

    std::optional<INT32> I32(AttributeId id) const noexcept { return Read(&ISysItem::GetInt32Property, id); }
    std::optional<UINT32> U32(AttributeId id) const noexcept { return Read(&ISysItem::GetUInt32Property, id); }
    std::optional<double> F64(AttributeId id) const noexcept { return Read(&ISysItem::GetDoubleProperty, id); }
    std::optional<GUID> Guid(AttributeId id) const noexcept { return Read(&ISysItem::GetGuidProperty, id); }
    std::optional<PropertyType> Type(AttributeId id) const noexcept { return Read(&ISysItem::GetPropertyType, id); }

    std::optional<bool> Bool(AttributeId id) const noexcept
    {
        const std::optional<BOOL> value = Read(&ISysItem::GetBoolProperty, id);
        return value ? std::optional(*value != FALSE) : std::nullopt;
    }

    std::optional<WideString> String(AttributeId id) const
    {
        BstrHolder text;
        if (!m_item || FAILED(m_item->GetStringProperty(id, text.Put())))
            return std::nullopt;
        return WideString(text.View());
    }

private:
    template <class T>
    std::optional<T> Read(HRESULT (STDMETHODCALLTYPE ISysItem::*getter)(AttributeId, T*) noexcept,
                          AttributeId id) const noexcept
    {
        T value{};
        if (!m_item || FAILED((m_item->*getter)(id, &value)))
            return std::nullopt;
        return value;
    }

    ISysItem* m_item;
};
