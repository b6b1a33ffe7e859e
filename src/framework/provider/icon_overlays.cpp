#include "framework/provider/provider.h"
#include "framework/provider/resource_loaders.h"

namespace
{

struct OverlaidIcon
{
    HICON icon;
    HICON overlay;
};

HICON GetOptionalIcon(IzxItemUI& item, IconKind kind, HICON fallback = nullptr) noexcept
{
    HICON icon = nullptr;
    return SUCCEEDED(item.GetIcon(kind, &icon)) ? icon : fallback;
}

HICON Flatten(IzxProvider3* provider, const OverlaidIcon& layers)
{
    HICON icon = layers.icon;
    if (layers.overlay)
        ThrowIfFailed(CombineIcons(provider, layers.icon, layers.overlay, &icon));
    return icon;
}

} // namespace

HRESULT CombineIcons(IzxProvider3* provider, HICON base, HICON overlay, HICON* combined) noexcept
{
    return HostCall([&] {
        HICON& result = RequireOut(combined);

        CqzComPtr<IzxHostContext> context;
        if (provider)
            provider->QueryHostContext(context.Put());
        CqzComPtr<IzxHostImage> image;
        if (const auto service = Query<IzxHostIconService>(context))
            service->GetImageObject(image.Put());
        if (!image)
            return E_FAIL;

        HICON layers[] = {base, overlay};
        const HRESULT answer = ThrowIfFailed(image->CombineOverlay(layers, 0, std::size(layers)));
        result = layers[0];
        return answer;
    });
}

HICON LoadOverlayIcon(CzxProvider* provider, int baseId, int overlayId) noexcept
{
    const HICON base = LoadIconById(baseId, provider);
    const HICON overlay = LoadIconById(overlayId, provider);
    HICON combined = nullptr;
    if (base && overlay)
        CombineIcons(provider, base, overlay, &combined);
    return combined;
}

HRESULT GetItemIcons(IzxItemUI* item, HICON* normal, HICON* selected) noexcept
{
    return HostCall([&] {
        HICON unwanted = nullptr;
        HICON& normalResult = RequireOut(normal);
        HICON& selectedResult = RequireOut(selected ? selected : &unwanted);

        OverlaidIcon plain{};
        ThrowIfFailed(Require(item).GetIcon(IconKind::Normal, &plain.icon));
        plain.overlay = GetOptionalIcon(*item, IconKind::NormalOverlay);
        if (!selected && !plain.overlay)
        {
            normalResult = plain.icon;
            return;
        }

        const OverlaidIcon open{GetOptionalIcon(*item, IconKind::Selected, plain.icon),
                                GetOptionalIcon(*item, IconKind::SelectedOverlay)};

        // An item that ignores the kind answers its icon as the overlay too.
        if (plain.icon == plain.overlay || open.icon == open.overlay || (!plain.overlay && !open.overlay))
        {
            normalResult = plain.icon;
            selectedResult = open.icon;
            return;
        }

        const auto withProvider = Query<IzxItemUI4>(item);
        if (!withProvider)
            ThrowHResult(E_FAIL);
        CqzComPtr<IzxProvider3> provider;
        withProvider->GetProvider(provider.Put());

        normalResult = Flatten(provider.Get(), plain);
        if (selected)
            selectedResult = Flatten(provider.Get(), open);
    });
}
