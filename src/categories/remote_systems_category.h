#pragma once

#include "categories/category_base.h"

// Joins the host's "Remote Systems" folder. It adds no children, but opening the folder reports a broken local store.
class CRemoteSystemsSecondaryCategory : public CzxZvxCategoryBase
{
public:
    STDMETHODIMP EnumChildren(IEnumQZIM** /*children*/) noexcept override
    {
        return HostCall([] {
            GetConfigurationShowWarning({});
            return S_FALSE;
        });
    }
};
