#include "standins/qzsysapi/item.h"

#include "qz/pkw/abs_time.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/result_codes.h"
#include "standins/system/list_enumerator.h"

#include <bit>

namespace standin
{
namespace
{

using qz::pkw::osdep::CriticalSectionGuard;

const HRESULT NoSuchAttribute = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

class PropertyIdEnumerator : public ISysPropertyIdEnumerator, public CountedObject
{
public:
    explicit PropertyIdEnumerator(const std::set<AttributeId>& ids) : m_ids(ids.begin(), ids.end()) {}

    static InterfaceMap<PropertyIdEnumerator> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<PropertyIdEnumerator, ISysPropertyIdEnumerator>();
    }

    STDMETHODIMP Next(ULONG count, AttributeId* ids, ULONG* fetched) noexcept override
    {
        return HostCall([&] { return FetchNext(m_ids, m_position, count, ids, fetched); });
    }

private:
    std::vector<AttributeId> m_ids;
    std::size_t m_position = 0;
};

SysDateTime ToLocalFields(const SysTime& time)
{
    const auto ticks = std::bit_cast<FILETIME>(std::bit_cast<qz::pkw::AbsTime>(time).ToFileTime());
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!::FileTimeToSystemTime(&ticks, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        ThrowHResult(DISP_E_OVERFLOW);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

} // namespace

InterfaceMap<Item> Item::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<Item, ISysItem, ISysItemProperties, ISysItemProperties2, ISysItemUpdate>();
}

// A missing attribute is an everyday answer, too frequent for an exception.
template <class Stored, class Out, class Convert>
HRESULT Item::Read(std::string_view call, AttributeId id, Out* out, Convert convert) const noexcept
{
    return QuietCall(call, [&] {
        Require(out);
        const CriticalSectionGuard guard(ItemLock());
        AttributeValue scratch;
        const AttributeValue* value = Find(id, scratch);
        if (!value)
            return NoSuchAttribute;

        if constexpr (std::is_same_v<Stored, AttributeValue>)
            *out = convert(*value);
        else if (const Stored* stored = std::get_if<Stored>(value))
            *out = convert(*stored);
        else
            return DISP_E_TYPEMISMATCH;
        return S_OK;
    });
}

HRESULT Item::GetPropertyType(AttributeId id, PropertyType* type) noexcept
{
    return Read<AttributeValue>("Item.GetPropertyType", id, type,
                                [](const AttributeValue& value) { return PropertyType{value.index() + 1}; });
}

HRESULT Item::GetBoolProperty(AttributeId id, BOOL* value) noexcept
{
    return Read<bool>("Item.GetBoolProperty", id, value);
}

HRESULT Item::GetInt32Property(AttributeId id, INT32* value) noexcept
{
    return Read<INT32>("Item.GetInt32Property", id, value);
}

HRESULT Item::GetUInt32Property(AttributeId id, UINT32* value) noexcept
{
    return Read<UINT32>("Item.GetUInt32Property", id, value);
}

HRESULT Item::GetDoubleProperty(AttributeId id, double* value) noexcept
{
    return Read<double>("Item.GetDoubleProperty", id, value);
}

HRESULT Item::GetGuidProperty(AttributeId id, GUID* value) noexcept
{
    return Read<GUID>("Item.GetGuidProperty", id, value);
}

HRESULT Item::GetStringProperty(AttributeId id, BSTR* value) noexcept
{
    return Read<std::wstring>("Item.GetStringProperty", id, value,
                              [](const std::wstring& text) { return BstrHolder(text.c_str()).Detach(); });
}

HRESULT Item::GetDateTimeProperty(AttributeId id, SysDateTime* value) noexcept
{
    return Read<SysTime>("Item.GetDateTimeProperty", id, value, ToLocalFields);
}

HRESULT Item::GetTimeProperty(AttributeId id, SysTime* value) noexcept
{
    return Read<SysTime>("Item.GetTimeProperty", id, value);
}

HRESULT Item::GetPropertyStatus(AttributeId id) noexcept
{
    return QuietCall("Item.GetPropertyStatus", [&] {
        const CriticalSectionGuard guard(ItemLock());
        AttributeValue scratch;
        return Find(id, scratch) ? PropertyStatus::HasValue : PropertyStatus::NoValue;
    });
}

HRESULT Item::SetBoolProperty(AttributeId id, BOOL value) noexcept
{
    return QuietCall("Item.SetBoolProperty", [&] { Write(id, value != FALSE); });
}

HRESULT Item::SetInt32Property(AttributeId id, INT32 value) noexcept
{
    return QuietCall("Item.SetInt32Property", [&] { Write(id, value); });
}

HRESULT Item::SetUInt32Property(AttributeId id, UINT32 value) noexcept
{
    return QuietCall("Item.SetUInt32Property", [&] { Write(id, value); });
}

HRESULT Item::SetDoubleProperty(AttributeId id, double value) noexcept
{
    return QuietCall("Item.SetDoubleProperty", [&] { Write(id, value); });
}

HRESULT Item::SetGuidProperty(AttributeId id, GUID value) noexcept
{
    return QuietCall("Item.SetGuidProperty", [&] { Write(id, value); });
}

HRESULT Item::SetStringProperty(AttributeId id, const wchar_t* value) noexcept
{
    return QuietCall("Item.SetStringProperty", [&] { Write(id, std::wstring(value ? value : L"")); });
}

HRESULT Item::SetTimeProperty(AttributeId id, const SysTime* value) noexcept
{
    return QuietCall("Item.SetTimeProperty", [&] { Write(id, Require(value)); });
}

HRESULT Item::ResetProperty(AttributeId id) noexcept
{
    return QuietCall("Item.ResetProperty", [&] {
        const CriticalSectionGuard guard(ItemLock());
        m_written.erase(id);
        m_modified.erase(id);
    });
}

HRESULT Item::Copy(std::string_view call, ISysItem** copy) const noexcept
{
    return QuietCall(call, [&] {
        auto& result = RequireOut(copy);
        CqzComPtr<Item> item = CreateComObject<Item>();
        const CriticalSectionGuard guard(ItemLock());
        item->m_address = m_address;
        item->m_reports = m_reports;
        item->m_key = m_key;
        item->m_written = m_written;
        result = item.Detach();
    });
}

HRESULT Item::CreateEditCopy(ISysItem** copy) noexcept
{
    return Copy("Item.CreateEditCopy", copy);
}

HRESULT Item::GetKeeper(ISysItem** keeper) noexcept
{
    return Copy("Item.GetKeeper", keeper);
}

HRESULT Item::EnumPropertyIds(ISysPropertyIdEnumerator** ids) noexcept
{
    return QuietCall("Item.EnumPropertyIds", [&] {
        auto& result = RequireOut(ids);
        const CriticalSectionGuard guard(ItemLock());
        result = CreateComObject<PropertyIdEnumerator>(m_modified).Detach();
    });
}

HRESULT Item::ClearModifiedFlags() noexcept
{
    return QuietCall("Item.ClearModifiedFlags", [&] {
        const CriticalSectionGuard guard(ItemLock());
        m_modified.clear();
    });
}

HRESULT Item::QueryAttributeValue(AttributeId id, INT32* value) noexcept
{
    return QuietCall("Item.QueryAttributeValue", [&] {
        const CriticalSectionGuard guard(ItemLock());
        Require(value) = m_modified.contains(id) ? 0 : Unmodified;
    });
}

// Every change of an item is atomic here, so the bracket has nothing to hold back.
HRESULT Item::BeginUpdate() noexcept
{
    return QuietCall("Item.BeginUpdate", [] {});
}

HRESULT Item::EndUpdate() noexcept
{
    return QuietCall("Item.EndUpdate", [] {});
}

} // namespace standin
