#pragma once

#include "framework/com/com_object.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "sdk/host.h"
#include "sdk/item_ui.h"

#include <map>
#include <mutex>

namespace standin
{

inline constexpr wchar_t SharedLibraryName[] = L"QzZvxRes.dll";

// A SharedIcon or a HostIcon; small, unless a size is given. Nobody destroys it.
HICON LoadSharedIcon(int id, int size = 0);

// The list of small icons that the tree, the toolbar and the module's tables share. Any thread may use it.
class Images : public IzxHostImageList, public IzxHostImage, public CQZComRoot
{
public:
    static constexpr int None = I_IMAGENONE;

    QZ_COM_DECLARE_UNKNOWN;

    Images();
    static InterfaceMap<Images> GetInterfaceMap() noexcept;

    HIMAGELIST Handle() const noexcept { return m_list.Get(); }

    // Adds an icon that is new. None for null.
    int IndexOf(HICON icon);

    // The icon with the overlay, which may be null, laid over it.
    HICON Combine(HICON icon, HICON overlay);

    // The item's Normal or Selected icon with its overlay.
    HICON IconOf(IzxItemUI& item, IconKind kind = IconKind::Normal);

    STDMETHODIMP GetHandle(HIMAGELIST* list) noexcept override;
    STDMETHODIMP GetIconIndex(HICON icon, UINT32, INT32* index) noexcept override;
    STDMETHODIMP CombineOverlay(HICON* icons, UINT32, UINT32 count) noexcept override;

private:
    using OwnedIcon = qz::pkw::osdep::UniqueResource<HICON, ::DestroyIcon>;

    const qz::pkw::osdep::UniqueResource<HIMAGELIST, ::ImageList_Destroy> m_list;

    std::mutex m_lock; // guards the rest, and additions to the list
    std::map<HICON, int> m_indexes;
    std::map<std::pair<HICON, HICON>, OwnedIcon> m_combined;
};

} // namespace standin
