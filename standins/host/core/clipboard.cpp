#include "standins/host/core/clipboard.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "qz/pkw/scope_exit.h"

namespace standin
{
namespace
{

using OwnedMemory = qz::pkw::osdep::UniqueResource<HGLOBAL, ::GlobalFree>;
using Renderings = std::vector<std::pair<CLIPFORMAT, OwnedMemory>>;

CqzComPtr<IEnumFORMATETC> FormatsOf(IzxItemUI& item)
{
    CqzComPtr<IEnumFORMATETC> formats;
    return SUCCEEDED(item.EnumClipboardFormats(DATADIR_GET, formats.Put())) ? formats : nullptr;
}

Renderings Render(IzxItemUI& item)
{
    Renderings renderings;
    const CqzComPtr<IEnumFORMATETC> formats = FormatsOf(item);
    for (FORMATETC format{}; formats && formats->Next(1, &format, nullptr) == S_OK;)
    {
        STGMEDIUM medium{};
        if (item.GetClipboardData(&format, &medium) != S_OK)
            continue;

        const qz::pkw::ScopeExit release([&] { ::ReleaseStgMedium(&medium); });
        if (medium.tymed == TYMED_HGLOBAL)
            renderings.emplace_back(format.cfFormat, ::OleDuplicateData(medium.hGlobal, format.cfFormat, 0));
    }
    return renderings;
}

} // namespace

bool CanCopy(ItemNode& item)
{
    return FormatsOf(*item.ItemUI()) != nullptr;
}

// All is rendered at once, so that the clipboard keeps no reference to the item.
bool CopyToClipboard(ItemNode& item, HWND owner)
{
    Renderings renderings = Render(*item.ItemUI());
    if (renderings.empty() || !::OpenClipboard(owner))
        return false;

    const qz::pkw::ScopeExit close([] { ::CloseClipboard(); });
    ::EmptyClipboard();
    for (auto& [format, memory] : renderings)
    {
        if (memory && ::SetClipboardData(format, memory.Get()))
            static_cast<void>(memory.Detach());
    }
    return true;
}

} // namespace standin
