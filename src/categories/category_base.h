#pragma once

#include "framework/item/item_ui.h"

// The thin base of every category item. An item that answers IzxTableViewModel gets a table view.
class CzxZvxCategoryBase : public CzxItemUI
{
protected:
    // The configuration store of a system; the empty name is the local one. A failure is thrown, after the user has
    // been told of it. Once that has happened, no store is asked until a category is refreshed.
    static CqzComPtr<IzxsConfiguration> GetConfigurationShowWarning(const WideString& system);

    HRESULT CreateItemViews(UINT32 flags, ItemViews& views) override;
};
