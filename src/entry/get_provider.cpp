#include "entry/category_provider.h"
#include "framework/module/module_state.h"

HRESULT __stdcall zxGetProvider(const void* target, IzxProvider** provider) noexcept
{
    return HostCall([&] {
        IzxProvider*& result = RequireOut(provider);

        // Held throughout, so that nobody meets a provider that is half made or not yet in its role.
        const Hallmere::CqzLock lock(GetModuleLock());
        CqzComPtr<CzxProvider> chosen = target ? nullptr : CzxProvider::GetDefault();
        if (!chosen)
            chosen = CreateComObject<CzxCategoryProvider>();
        if (target)
            chosen->RegisterSecondary();
        result = chosen.Detach();
    });
}
