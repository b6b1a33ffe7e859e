#pragma once

#include "framework/item/item_ui.h"

// The top of the module's part of the tree. Its one child is the root category.
class CzxConfigurationTree : public CzxItemUI
{
public:
    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
};
