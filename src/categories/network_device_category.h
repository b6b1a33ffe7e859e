#pragma once

#include "devices/manager/device_manager_interface.h"
#include "framework/item/data_view_carrier.h"

// The "Network Devices" folder of a system, and the model of the table that lists its devices. Its children are the
// device manager's; it has nothing in the configuration store.
class CzxNetworkDeviceCategory : public CzxDataViewCarrier, public IzxTableViewModel
{
public:
    CzxNetworkDeviceCategory();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxNetworkDeviceCategory> GetInterfaceMap() noexcept;

    // The item (network_device_category.cpp).

    HRESULT Initialize(const GUID& itemGuid, IzxsObject* storeObject, IzxsStorage* storage, IzxHostUI* host,
                       CzxProvider& provider) override;

    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP GetStateFlags(UINT32* flags) noexcept override;
    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
    STDMETHODIMP EnumParents(IEnumQZIM** parents) noexcept override;

    // The table (network_device_table.cpp). A column's id is the attribute that it shows.

    STDMETHODIMP GetTableViewColumns(UINT32** columnIDs, UINT32* count) noexcept override;
    STDMETHODIMP GetTableViewColumnInfo(UINT32 columnID, INT32* width, BOOL* visible,
                                        BSTR* headerText) noexcept override;
    STDMETHODIMP GetTableViewCellText(IUnknown* item, UINT32 columnID, BSTR* text) noexcept override;
    STDMETHODIMP CompareTableViewRowData(UINT32 columnID, const wchar_t* cellText1, const wchar_t* cellText2, IUnknown*,
                                         IUnknown*, INT32* result) noexcept override;

    // What is left to the table view.

    STDMETHODIMP GetTableViewTitle(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetTableViewColumnSort(UINT32*, BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetCustomTableViewItems(IEnumQZIM**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SaveTableViewColumnInfo(UINT32, INT32, BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SaveTableViewColumnSort(UINT32, BOOL) noexcept override { return E_NOTIMPL; }

private:
    HRESULT CreateItemViews(UINT32 flags, ItemViews& views) override;
    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;

    const WideString m_name;
    CqzComPtr<IzxcDeviceManager> m_manager; // an item that did not find it is never handed out
};
