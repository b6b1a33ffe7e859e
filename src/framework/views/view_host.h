#pragma once

#include "framework/item/item_ui.h"

// The host's interfaces for a view: those of its item's provider, and of the default provider for a view without an
// item. Each is null when there is no host any more.
struct ViewHost
{
    explicit ViewHost(const CzxItemUI* owner) noexcept
    {
        const CqzComPtr<CzxProvider> provider =
            owner && owner->Provider() ? owner->Provider() : CzxProvider::GetDefault();
        if (provider)
        {
            ui = provider->GetHost();
            context = provider->GetHostContext();
        }
    }

    CqzComPtr<IzxHostUI> ui;
    CqzComPtr<IzxHostContext> context;
};
