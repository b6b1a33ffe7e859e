#pragma once

#include "framework/com/com_object.h"
#include "sdk/item_ui.h"

#include <vector>

// A clone starts at the first attribute.
class CzxpEnumItemUIAttributeOnSTL : public IzxEnumItemUIAttributes, public CQZComRoot
{
public:
    explicit CzxpEnumItemUIAttributeOnSTL(std::vector<CqzComPtr<IzxItemUIAttribute>> attributes) noexcept;

    static InterfaceMap<CzxpEnumItemUIAttributeOnSTL> GetInterfaceMap() noexcept;

    STDMETHODIMP Next(ULONG count, IzxItemUIAttribute** attributes, ULONG* fetched) noexcept override;
    STDMETHODIMP Skip(ULONG count) noexcept override;
    STDMETHODIMP Reset() noexcept override;
    STDMETHODIMP Clone(IzxEnumItemUIAttributes** clone) noexcept override;

private:
    ULONG Remaining() const noexcept { return m_attributes.size() - m_position; }

    const std::vector<CqzComPtr<IzxItemUIAttribute>> m_attributes;
    ULONG m_position = 0;
};
