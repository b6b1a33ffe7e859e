#pragma once

#include "framework/com/com_object.h"
#include "framework/identity/qzim.h"

#include <vector>

// The three enumerators differ in how they end a short read or skip, and the host relies on each.
// A clone starts at the first record and keeps its source alive.
class CzxpEnumQZIMBase : public IEnumQZIM, public CQZComRoot
{
public:
    // Owns the records. The optional owner is only kept alive.
    explicit CzxpEnumQZIMBase(std::vector<CQZIM> records, IUnknown* owner = nullptr);

    // Borrows records that live as long as their owner.
    CzxpEnumQZIMBase(IUnknown* owner, std::span<const CQZIM> records);

    static InterfaceMap<CzxpEnumQZIMBase> GetInterfaceMap() noexcept;

    STDMETHODIMP Skip(ULONG count) noexcept override;
    STDMETHODIMP Reset() noexcept override;

protected:
    ULONG Remaining() const noexcept { return m_records.size() - m_position; }

    // S_OK when at least the wanted number of records were copied.
    HRESULT CopyNext(ULONG count, ULONG wanted, QZIM* records, ULONG* fetched) noexcept;

    template <class Enumerator>
    HRESULT CloneAs(IEnumQZIM** clone) noexcept;

private:
    CqzComPtr<IUnknown> m_owner;
    std::vector<CQZIM> m_ownRecords;
    std::span<const CQZIM> m_records;
    ULONG m_position = 0;
};

// Next answers S_OK when it copied any record.
class CzxpEnumQZIMOnArray : public CzxpEnumQZIMBase
{
public:
    using CzxpEnumQZIMBase::CzxpEnumQZIMBase;

    STDMETHODIMP Next(ULONG count, QZIM* records, ULONG* fetched) noexcept override;
    STDMETHODIMP Clone(IEnumQZIM** clone) noexcept override;
};

// Next answers S_OK only when it copied as many records as were asked for.
class CzxpEnumQZIMOnSTL : public CzxpEnumQZIMBase
{
public:
    using CzxpEnumQZIMBase::CzxpEnumQZIMBase;

    STDMETHODIMP Next(ULONG count, QZIM* records, ULONG* fetched) noexcept override;
    STDMETHODIMP Clone(IEnumQZIM** clone) noexcept override;
};

// Skip takes a count of 1 only.
class CzxpEnumSingleQZIM : public CzxpEnumQZIMOnArray
{
public:
    using CzxpEnumQZIMOnArray::CzxpEnumQZIMOnArray;

    STDMETHODIMP Skip(ULONG count) noexcept override;
    STDMETHODIMP Clone(IEnumQZIM** clone) noexcept override;
};

CqzComPtr<IEnumQZIM> CreateSingleQZIMEnum(const QZIM& record);

// The records that an enumerator has left; none for null. Throws when the enumerator fails.
std::vector<CQZIM> ReadQZIMs(IEnumQZIM* enumerator);
