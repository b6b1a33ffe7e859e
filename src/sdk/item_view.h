/*
 * Declares what the host needs to show a view of an item: its identity and caption, a window that
 * is created, activated and destroyed on request, and the data for a table. IzxItemView owns the
 * window side, while IzxTableViewModel knows nothing of windows and answers by column id. A table
 * first asks for the list of ids and then uses each of them as the key for header, width, cell
 * text and sorting.
 */
#pragma once

#include "sdk/qzim.h"

namespace ViewGuid
{
inline constexpr GUID Table = "{B296E567-B073-43DC-99E6-7F582837D6AC}"_guid;
inline constexpr GUID Help = "{96EEC6F6-7788-41F8-B3E3-77D93B8CE59C}"_guid;
inline constexpr GUID Settings = "{FA603C9A-0B40-4F41-9556-214702ABF062}"_guid; // the host's own view
} // namespace ViewGuid

struct ViewId
{
    GUID guid;
    UINT32 number;
};

// A GUID of 16 bytes and a number of 4, without padding. The struct crosses a binary boundary, so
// its size may not change.
static_assert(sizeof(ViewId) == 20);

ZX_INTERFACE(IzxItemView, IUnknown, "{8529D98F-D351-40AD-A5F0-E387CA2E80DD}")
{
    STDMETHOD(Reserved3)(void*) noexcept = 0;
    STDMETHOD(GetViewId)(ViewId* id) noexcept = 0;
    STDMETHOD(GetCaption)(BSTR* caption) noexcept = 0;
    STDMETHOD(GetFlags)(UINT32* flags) noexcept = 0;
    STDMETHOD(GetIcon)(HICON* icon) noexcept = 0;
    // The window is hidden and empty; the host sizes and shows it.
    STDMETHOD(ZvxCreateWindow)(HWND parent, HWND* window) noexcept = 0;
    STDMETHOD(DestroyWindow)() noexcept = 0;
    STDMETHOD(Reserved10)(void*, void*) noexcept = 0;
    STDMETHOD(Deactivating)() noexcept = 0;
    STDMETHOD(Activate)() noexcept = 0;
    STDMETHOD(Deactivate)() noexcept = 0;
};

ZX_INTERFACE(IzxItemView2, IzxItemView, "{52E156C9-75B6-4DBD-882D-ADD88CCC0E18}")
{
    STDMETHOD(ViewDocked)() noexcept = 0;
    STDMETHOD(ViewUndocked)() noexcept = 0;
    STDMETHOD(NotifyClose)() noexcept = 0;
};

ZX_INTERFACE(IzxItemView3, IzxItemView2, "{83B94536-1295-46D3-A4E2-F0782D1BE23B}")
{
    // Views with a smaller value come first.
    STDMETHOD(GetExtraValue)(INT32* value) noexcept = 0;
};

ZX_INTERFACE(IzxHelloViewItem, IUnknown, "{5873F446-1919-433D-93A8-8EFAC7C513D4}")
{
    STDMETHOD(GetPageResourceId)(UINT32* id) noexcept = 0;
};

ZX_INTERFACE(IzxHelloViewItem2, IzxHelloViewItem, "{17155DF9-849F-437E-9E34-FDC03B553B2D}")
{
    STDMETHOD(GetPageUrl)(BSTR* url) noexcept = 0;
};

// The data behind a table view. Widths are pixels at 96 per inch. E_NOTIMPL leaves a choice to the view.
ZX_INTERFACE(IzxTableViewModel, IUnknown, "{06435769-D51D-4ED1-A286-4450C00F5CBB}")
{
    STDMETHOD(GetTableViewColumns)(UINT32** columnIDs, UINT32* count) noexcept = 0;
    // A width of 100 is drawn as 150 pixels at 144 per inch. SaveTableViewColumnInfo takes the
    // same unit, so 150 pixels on such a screen go back as 150 * 96 / 144 = 100.
    STDMETHOD(GetTableViewColumnInfo)(UINT32 columnID, INT32* width, BOOL* visible, BSTR* headerText) noexcept = 0;
    STDMETHOD(GetTableViewCellText)(IUnknown* item, UINT32 columnID, BSTR* text) noexcept = 0;
    STDMETHOD(GetTableViewTitle)(BSTR* title) noexcept = 0;
    STDMETHOD(GetTableViewColumnSort)(UINT32* columnID, BOOL* ascending) noexcept = 0;
    STDMETHOD(GetCustomTableViewItems)(IEnumQZIM** enumerator) noexcept = 0;
    // Receives the items as well as their texts, so that a column can be ordered by value:
    // compared as text, "10" comes before "9".
    STDMETHOD(CompareTableViewRowData)
    (UINT32 columnID, const wchar_t* cellText1, const wchar_t* cellText2, IUnknown* item1, IUnknown* item2,
     INT32* result) noexcept = 0;
    STDMETHOD(SaveTableViewColumnInfo)(UINT32 columnID, INT32 width, BOOL visible) noexcept = 0;
    STDMETHOD(SaveTableViewColumnSort)(UINT32 columnID, BOOL ascending) noexcept = 0;
};
