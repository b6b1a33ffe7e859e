#pragma once

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "sdk/result_codes.h"
#include "sdk/sys_item.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <variant>

// A system item that is a map of attributes, for the unit tests of code that reads them. It lives on the stack, for one
// thread, and can be neither edited nor copied through its interface.
class FakeItem final : public ISysItemProperties
{
public:
    // An attribute that has a type and whose status and every read are a failure.
    struct Unreadable
    {
        PropertyType type;
        HRESULT result;
    };

    // In the order of PropertyType.
    using Value = std::variant<Unreadable, bool, INT32, UINT32, double, GUID, WideString, SysTime>;

    FakeItem(std::initializer_list<std::pair<const AttributeId, Value>> initial = {}) : values(initial) {}

    FakeItem& AddExpert(const WideString& name, INT32 weight)
    {
        const INT32 position = std::get<INT32>(values.try_emplace(attr::ExpertCount, 0).first->second)++;
        values[attr::ExpertName + position] = name;
        values[attr::ExpertWeight + position] = weight;
        return *this;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override
    {
        const bool known = iid == IID_IUnknown || iid == IID_ISysItem || (iid == IID_ISysItemProperties && !dateTime);
        *object = known ? this : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return 1; }
    STDMETHODIMP_(ULONG) Release() noexcept override { return 1; }

    STDMETHODIMP GetPropertyStatus(AttributeId id) noexcept override
    {
        const auto found = values.find(id);
        if (found == values.end())
            return PropertyStatus::NoValue;
        const auto* unreadable = std::get_if<Unreadable>(&found->second);
        return unreadable ? unreadable->result : PropertyStatus::HasValue;
    }

    STDMETHODIMP GetPropertyType(AttributeId id, PropertyType* type) noexcept override
    {
        const auto found = values.find(id);
        if (found == values.end())
            return SysResult::NotSupported;
        const auto* unreadable = std::get_if<Unreadable>(&found->second);
        *type = unreadable ? unreadable->type : static_cast<PropertyType>(found->second.index());
        return S_OK;
    }

    STDMETHODIMP GetBoolProperty(AttributeId id, BOOL* value) noexcept override { return Get<bool>(id, *value); }
    STDMETHODIMP GetInt32Property(AttributeId id, INT32* value) noexcept override { return Get<INT32>(id, *value); }
    STDMETHODIMP GetUInt32Property(AttributeId id, UINT32* value) noexcept override { return Get<UINT32>(id, *value); }
    STDMETHODIMP GetDoubleProperty(AttributeId id, double* value) noexcept override { return Get<double>(id, *value); }
    STDMETHODIMP GetGuidProperty(AttributeId id, GUID* value) noexcept override { return Get<GUID>(id, *value); }
    STDMETHODIMP GetTimeProperty(AttributeId id, SysTime* value) noexcept override { return Get<SysTime>(id, *value); }

    STDMETHODIMP GetStringProperty(AttributeId id, BSTR* value) noexcept override
    {
        return HostCall([&] {
            WideString text;
            ThrowIfFailed(Get<WideString>(id, text));
            *value = BstrHolder(text).Detach();
        });
    }

    STDMETHODIMP GetDateTimeProperty(AttributeId, SysDateTime* value) noexcept override
    {
        *value = dateTime.value_or(SysDateTime{});
        return dateTime ? S_OK : E_NOTIMPL;
    }

    STDMETHODIMP SetBoolProperty(AttributeId, BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetInt32Property(AttributeId, INT32) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetUInt32Property(AttributeId, UINT32) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetDoubleProperty(AttributeId, double) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetGuidProperty(AttributeId, GUID) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetStringProperty(AttributeId, const wchar_t*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetTimeProperty(AttributeId, const SysTime*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ResetProperty(AttributeId) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP CreateEditCopy(ISysItem**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetKeeper(ISysItem**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumPropertyIds(ISysPropertyIdEnumerator**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP ClearModifiedFlags() noexcept override { return E_NOTIMPL; }

    std::map<AttributeId, Value> values;

    // With this, it acts as an item that has only ISysItem, and gives it for every time attribute.
    std::optional<SysDateTime> dateTime;

    // Counts down with each read of a value. The one that brings it to 0 fails.
    std::size_t readsUntilFailure = 0;

private:
    template <class Stored, class Out>
    HRESULT Get(AttributeId id, Out& value)
    {
        if (readsUntilFailure != 0 && --readsUntilFailure == 0)
            return E_FAIL;

        const auto found = values.find(id);
        if (found == values.end())
            return SysResult::NotSupported;
        if (const auto* unreadable = std::get_if<Unreadable>(&found->second))
            return unreadable->result;
        if (!std::holds_alternative<Stored>(found->second))
            return DISP_E_TYPEMISMATCH;
        value = std::get<Stored>(found->second);
        return S_OK;
    }
};
