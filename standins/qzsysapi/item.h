#pragma once

#include "qz/pkw/osdep/critical_section.h"
#include "standins/qzsysapi/report.h"
#include "standins/system/observed.h"

#include <set>

namespace standin
{

// Guards the contents of every item and collection. Never taken before the hardware's lock.
qz::pkw::osdep::CriticalSection& ItemLock() noexcept;

// A device as its experts reported it, under whatever has been written to it since. A change set has no reports.
class Item : public ISysItemProperties2, public ISysItemUpdate, public CountedObject
{
public:
    Item() = default;
    Item(std::shared_ptr<const SystemAddress> address, Reports reports, std::wstring key);

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<Item> GetInterfaceMap() noexcept;

    // Throws when the object is null or no item of this library.
    static Item& From(ISysItem* item);

    std::wstring Key() const;
    Attributes ModifiedAttributes() const;

    // The caller of these holds the item lock.
    bool IsSameDevice(const Item& other) const noexcept;
    bool Lists(const ExpertId& id) const noexcept;
    bool ListsExpertMissingFrom(const Item& other) const noexcept;
    void TakeReportsOf(const Item& other);
    void ForgetWrites();
    bool WithdrawExperts(std::span<const wchar_t* const> experts); // true when it has no other

    // Takes just these attributes from newer reports.
    void Refresh(const Reports& newer, std::span<const AttributeId> ids);

    STDMETHODIMP GetPropertyType(AttributeId id, PropertyType* type) noexcept override;
    STDMETHODIMP GetBoolProperty(AttributeId id, BOOL* value) noexcept override;
    STDMETHODIMP GetInt32Property(AttributeId id, INT32* value) noexcept override;
    STDMETHODIMP GetUInt32Property(AttributeId id, UINT32* value) noexcept override;
    STDMETHODIMP GetDoubleProperty(AttributeId id, double* value) noexcept override;
    STDMETHODIMP GetGuidProperty(AttributeId id, GUID* value) noexcept override;
    STDMETHODIMP GetStringProperty(AttributeId id, BSTR* value) noexcept override;
    STDMETHODIMP GetDateTimeProperty(AttributeId id, SysDateTime* value) noexcept override;
    STDMETHODIMP SetBoolProperty(AttributeId id, BOOL value) noexcept override;
    STDMETHODIMP SetInt32Property(AttributeId id, INT32 value) noexcept override;
    STDMETHODIMP SetUInt32Property(AttributeId id, UINT32 value) noexcept override;
    STDMETHODIMP SetDoubleProperty(AttributeId id, double value) noexcept override;
    STDMETHODIMP SetGuidProperty(AttributeId id, GUID value) noexcept override;
    STDMETHODIMP SetStringProperty(AttributeId id, const wchar_t* value) noexcept override;
    STDMETHODIMP ResetProperty(AttributeId id) noexcept override;
    STDMETHODIMP CreateEditCopy(ISysItem** copy) noexcept override;
    STDMETHODIMP GetKeeper(ISysItem** keeper) noexcept override;
    STDMETHODIMP GetPropertyStatus(AttributeId id) noexcept override;
    STDMETHODIMP GetTimeProperty(AttributeId id, SysTime* value) noexcept override;
    STDMETHODIMP SetTimeProperty(AttributeId id, const SysTime* value) noexcept override;
    STDMETHODIMP EnumPropertyIds(ISysPropertyIdEnumerator** ids) noexcept override;
    STDMETHODIMP ClearModifiedFlags() noexcept override;
    STDMETHODIMP QueryAttributeValue(AttributeId id, INT32* value) noexcept override;
    STDMETHODIMP BeginUpdate() noexcept override;
    STDMETHODIMP EndUpdate() noexcept override;

private:
    // The value lives until the item changes, or in the scratch when it is derived from the reports.
    const AttributeValue* Find(AttributeId id, AttributeValue& scratch) const;
    const AttributeValue* FindByExpert(AttributeId list, const Report& report, AttributeValue& scratch) const;

    template <class Stored, class Out, class Convert = std::identity>
    HRESULT Read(std::string_view call, AttributeId id, Out* out, Convert convert = {}) const noexcept;
    void Write(AttributeId id, AttributeValue value);
    HRESULT Copy(std::string_view call, ISysItem** copy) const noexcept;

    std::shared_ptr<const SystemAddress> m_address;
    Reports m_reports;
    AttributeValue m_key;
    Attributes m_written;
    std::set<AttributeId> m_modified;
};

} // namespace standin
