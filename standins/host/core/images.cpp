/*
 * Keeps one list of small icons and draws icons with their overlays. IconOf asks an item for both,
 * Combine merges them, and IndexOf gives the result a place in the list. Both maps use icon
 * handles as keys, so an icon must not be destroyed while this object lives: a later icon with the
 * same handle would get the old picture. One lock guards the maps and additions to the list.
 * Combined icons belong to the object and end with it.
 */
#include "standins/host/core/images.h"

#include <span>
#include <vector>

using qz::pkw::osdep::UniqueResource;

namespace standin
{
namespace
{

using OwnedBitmap = UniqueResource<HBITMAP, ::DeleteObject>;

// The number of images by which the list grows when it is full.
constexpr int ListGrowth = 32;
constexpr int Opaque = 255;

int SmallIconSize()
{
    return ::GetSystemMetrics(SM_CXSMICON);
}

// The caller destroys the new icon.
HICON DrawOver(HICON icon, HICON overlay)
{
    const int size = SmallIconSize();
    // Four channels of 8 bits make 32 bits for each pixel. A DIB section is used because its
    // pixels can be corrected in memory below.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size, size, 1, CHAR_BIT * sizeof(RGBQUAD), BI_RGB}};
    RGBQUAD* pixels = nullptr;
    const OwnedBitmap colours(
        ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0));
    if (!colours)
        throw std::bad_alloc();

    UniqueResource<HDC, ::DeleteDC> surface(::CreateCompatibleDC(nullptr));
    ::SelectObject(surface.Get(), colours.Get());
    // The order matters: the overlay must be drawn last to lie on top.
    for (HICON layer : {icon, overlay})
        ::DrawIconEx(surface.Get(), 0, 0, layer, size, size, 0, nullptr, DI_NORMAL);
    // Releases the bitmap from the drawing surface before it is made into an icon.
    surface.Reset();

    // Drawing leaves the colours multiplied by their alpha; an icon's are not.
    for (RGBQUAD& pixel : std::span(pixels, size * size))
    {
        // Divides by alpha: 64 at alpha 128 becomes 64 * 255 / 128 = 127. The lower bound of 1
        // prevents a division by zero for transparent pixels, and the upper bound keeps the result
        // within a byte.
        for (BYTE* channel : {&pixel.rgbRed, &pixel.rgbGreen, &pixel.rgbBlue})
            *channel = static_cast<BYTE>(std::min(Opaque, *channel * Opaque / std::max<int>(pixel.rgbReserved, 1)));
    }

    // A zero bit in the mask lets the colour show. One byte for each pixel is more than enough, as
    // the mask needs only a bit: at 16 by 16, 256 bytes for the 32 that are read.
    const std::vector<BYTE> showEverything(size * size);
    const OwnedBitmap mask(::CreateBitmap(size, size, 1, 1, showEverything.data()));
    ICONINFO parts{.fIcon = TRUE, .hbmMask = mask.Get(), .hbmColor = colours.Get()};
    // The system copies both bitmaps, so the local ones can be freed on return.
    return ::CreateIconIndirect(&parts);
}

} // namespace

HICON LoadSharedIcon(int id, int size)
{
    const int pixels = size != 0 ? size : SmallIconSize();
    // Ids are the negated resource numbers: -12 loads resource 12. The library must already be
    // loaded, since GetModuleHandleW does not load it. With LR_SHARED the system owns the icon.
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(SharedLibraryName), MAKEINTRESOURCEW(-id), IMAGE_ICON,
                                           pixels, pixels, LR_SHARED));
}

Images::Images() : m_list(::ImageList_Create(SmallIconSize(), SmallIconSize(), ILC_COLOR32 | ILC_MASK, 0, ListGrowth))
{
}

InterfaceMap<Images> Images::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<Images, IzxHostImageList, IzxHostImage>();
}

int Images::IndexOf(HICON icon)
{
    if (!icon)
        return None;

    const std::scoped_lock lock(m_lock);
    const auto [entry, isNew] = m_indexes.try_emplace(icon);
    // An index of -1 appends the icon instead of replacing one.
    if (isNew)
        entry->second = ::ImageList_ReplaceIcon(m_list.Get(), -1, icon);
    return entry->second;
}

HICON Images::Combine(HICON icon, HICON overlay)
{
    if (!icon || !overlay || icon == overlay)
        return icon;

    const std::scoped_lock lock(m_lock);
    // A new pair starts with an empty entry. If drawing throws, the entry stays empty, and the
    // next call tries again.
    OwnedIcon& combined = m_combined[{icon, overlay}];
    if (!combined)
        combined.Reset(DrawOver(icon, overlay));
    return combined.Get();
}

HICON Images::IconOf(IzxItemUI& item, IconKind kind)
{
    const auto read = [&](IconKind asked) {
        HICON icon = nullptr;
        return SUCCEEDED(item.GetIcon(asked, &icon)) ? icon : nullptr;
    };

    HICON icon = read(kind);
    if (kind == IconKind::Normal)
        return Combine(icon, read(IconKind::NormalOverlay));
    // Without a selected icon, the normal one is used with the normal overlay. The inner call asks
    // for Normal, so it goes no deeper.
    return icon ? Combine(icon, read(IconKind::SelectedOverlay)) : IconOf(item);
}

HRESULT Images::GetHandle(HIMAGELIST* list) noexcept
{
    return HostCall([&] { RequireOut(list) = Handle(); });
}

HRESULT Images::GetIconIndex(HICON icon, UINT32, INT32* index) noexcept
{
    // None and a failed addition are both negative, and both give E_INVALIDARG.
    return HostCall([&] { return (RequireOut(index) = IndexOf(icon)) >= 0 ? S_OK : E_INVALIDARG; });
}

HRESULT Images::CombineOverlay(HICON* icons, UINT32, UINT32 count) noexcept
{
    return HostCall([&] {
        HICON& result = Require(icons);
        // Layers are added one by one, and the result replaces the first entry: for A, B and C it
        // is C over (B over A). The array's other entries stay as they are. The caller must not
        // destroy the result, which may belong to this object.
        for (UINT32 i = 1; i < count; ++i)
            result = Combine(result, icons[i]);
        return result ? S_OK : E_INVALIDARG;
    });
}

} // namespace standin
