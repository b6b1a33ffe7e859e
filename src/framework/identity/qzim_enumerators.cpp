#include "framework/identity/qzim_enumerators.h"

#include <algorithm>

CzxpEnumQZIMBase::CzxpEnumQZIMBase(std::vector<CQZIM> records, IUnknown* owner)
    : m_owner(owner), m_ownRecords(std::move(records)), m_records(m_ownRecords)
{
}

CzxpEnumQZIMBase::CzxpEnumQZIMBase(IUnknown* owner, std::span<const CQZIM> records) : m_owner(owner), m_records(records)
{
}

InterfaceMap<CzxpEnumQZIMBase> CzxpEnumQZIMBase::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxpEnumQZIMBase, IEnumQZIM>();
}

HRESULT CzxpEnumQZIMBase::Skip(ULONG count) noexcept
{
    const ULONG skipped = std::min(count, Remaining());
    m_position += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT CzxpEnumQZIMBase::Reset() noexcept
{
    m_position = 0;
    return S_OK;
}

HRESULT CzxpEnumQZIMBase::CopyNext(ULONG count, ULONG wanted, QZIM* records, ULONG* fetched) noexcept
{
    ULONG copied = 0;
    const HRESULT result = HostCall([&] {
        Require(records);
        for (; copied < count && Remaining() > 0; ++copied, ++m_position)
            CopyQZIM(records[copied], m_records[m_position]);
        return copied >= wanted ? S_OK : S_FALSE;
    });
    if (fetched)
        *fetched = copied;
    return result;
}

template <class Enumerator>
HRESULT CzxpEnumQZIMBase::CloneAs(IEnumQZIM** clone) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(clone);
        result = CreateComObject<Enumerator>(this, m_records).Detach();
    });
}

HRESULT CzxpEnumQZIMOnArray::Next(ULONG count, QZIM* records, ULONG* fetched) noexcept
{
    return CopyNext(count, 1, records, fetched);
}

HRESULT CzxpEnumQZIMOnArray::Clone(IEnumQZIM** clone) noexcept
{
    return CloneAs<CzxpEnumQZIMOnArray>(clone);
}

HRESULT CzxpEnumQZIMOnSTL::Next(ULONG count, QZIM* records, ULONG* fetched) noexcept
{
    return CopyNext(count, count, records, fetched);
}

HRESULT CzxpEnumQZIMOnSTL::Clone(IEnumQZIM** clone) noexcept
{
    return CloneAs<CzxpEnumQZIMOnSTL>(clone);
}

HRESULT CzxpEnumSingleQZIM::Skip(ULONG count) noexcept
{
    return count == 1 ? CzxpEnumQZIMOnArray::Skip(count) : S_FALSE;
}

HRESULT CzxpEnumSingleQZIM::Clone(IEnumQZIM** clone) noexcept
{
    return CloneAs<CzxpEnumSingleQZIM>(clone);
}

CqzComPtr<IEnumQZIM> CreateSingleQZIMEnum(const QZIM& record)
{
    return CreateComObject<CzxpEnumSingleQZIM>(std::vector<CQZIM>(1, record));
}

std::vector<CQZIM> ReadQZIMs(IEnumQZIM* enumerator)
{
    std::vector<CQZIM> records;
    CQZIM record;
    while (enumerator && ThrowIfFailed(enumerator->Next(1, &record, nullptr)) == S_OK)
        records.push_back(std::exchange(record, {}));
    return records;
}
