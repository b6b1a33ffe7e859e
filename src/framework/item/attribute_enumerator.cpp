#include "framework/item/attribute_enumerator.h"

#include <algorithm>

CzxpEnumItemUIAttributeOnSTL::CzxpEnumItemUIAttributeOnSTL(
    std::vector<CqzComPtr<IzxItemUIAttribute>> attributes) noexcept
    : m_attributes(std::move(attributes))
{
}

InterfaceMap<CzxpEnumItemUIAttributeOnSTL> CzxpEnumItemUIAttributeOnSTL::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxpEnumItemUIAttributeOnSTL, IzxEnumItemUIAttributes>();
}

HRESULT CzxpEnumItemUIAttributeOnSTL::Next(ULONG count, IzxItemUIAttribute** attributes, ULONG* fetched) noexcept
{
    return HostCall([&] {
        Require(attributes);
        const ULONG available = std::min(count, Remaining());
        for (ULONG i = 0; i < available; ++i)
            attributes[i] = Query<IzxItemUIAttribute>(m_attributes[m_position++]).Detach();
        if (fetched)
            *fetched = available;
        return available == count ? S_OK : S_FALSE;
    });
}

HRESULT CzxpEnumItemUIAttributeOnSTL::Skip(ULONG count) noexcept
{
    const ULONG available = std::min(count, Remaining());
    m_position += available;
    return available == count ? S_OK : S_FALSE;
}

HRESULT CzxpEnumItemUIAttributeOnSTL::Reset() noexcept
{
    m_position = 0;
    return S_OK;
}

HRESULT CzxpEnumItemUIAttributeOnSTL::Clone(IzxEnumItemUIAttributes** clone) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(clone);
        result = CreateComObject<CzxpEnumItemUIAttributeOnSTL>(m_attributes).Detach();
    });
}
