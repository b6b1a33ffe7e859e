#pragma once

#include "framework/com/com_object.h"
#include "sdk/item_ui.h"

// What a dragged item carries: exactly what it would put on the clipboard.
class CzxuDragData : public IDataObject, public CQZComRoot
{
public:
    static InterfaceMap<CzxuDragData> GetInterfaceMap() noexcept;

    // Throws unless the object is an item UI.
    void SetItem(IUnknown* object);

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) noexcept override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) noexcept override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) noexcept override { return E_NOTIMPL; }

private:
    CqzComPtr<IzxItemUI3> m_item;
};
