#include "framework/item/item_ui.h"
#include "framework/module/module_state.h"
#include "framework/provider/provider.h"

namespace
{

// Under the module lock. Neither holds a reference.
CzxProvider* g_defaultProvider = nullptr;
std::vector<CzxProvider*> g_additionalProviders;

std::vector<CqzComPtr<CzxProvider>> GetAdditionalProviders()
{
    const Hallmere::CqzLock lock(GetModuleLock());
    return {g_additionalProviders.begin(), g_additionalProviders.end()};
}

} // namespace

CzxProvider::CzxProvider()
{
    const Hallmere::CqzLock lock(GetModuleLock());
    if (!g_defaultProvider)
        g_defaultProvider = this;
}

CzxProvider::~CzxProvider()
{
    // Only a provider whose construction failed is still on them.
    LeaveRegisters();
}

ULONG CzxProvider::ReleaseRef() noexcept
{
    const Hallmere::CqzLock lock(GetModuleLock());
    const ULONG count = CQZComRoot::ReleaseRef();
    if (count == 0)
        LeaveRegisters();
    return count;
}

void CzxProvider::LeaveRegisters() noexcept
{
    const Hallmere::CqzLock lock(GetModuleLock());
    if (g_defaultProvider == this)
        g_defaultProvider = nullptr;
    std::erase(g_additionalProviders, this);
}

void CzxProvider::RegisterSecondary()
{
    const Hallmere::CqzLock lock(GetModuleLock());
    LeaveRegisters();
    g_additionalProviders.push_back(this);
}

CqzComPtr<CzxProvider> CzxProvider::GetDefault() noexcept
{
    const Hallmere::CqzLock lock(GetModuleLock());
    return g_defaultProvider;
}

CqzComPtr<IzxHostUI> CzxProvider::GetDefaultProviderHost() noexcept
{
    const auto provider = GetDefault();
    return provider ? provider->GetHost() : nullptr;
}

CqzComPtr<IzxHostContext> CzxProvider::GetDefaultHostContext() noexcept
{
    const auto provider = GetDefault();
    return provider ? provider->GetHostContext() : nullptr;
}

CqzComPtr<CzxProvider> CzxProvider::FindProviderForItem(const QZIM* item)
{
    if (!item)
        return GetDefault();

    for (const CqzComPtr<CzxProvider>& provider : GetAdditionalProviders())
    {
        if (provider->FindBoundItem(*item))
            return provider;
    }
    return nullptr;
}
