#pragma once

#include "categories/category.h"
#include "sdk/remote_system.h"

// "My System": the parent of the local categories, with the commands that concern the whole computer.
class CzxRootCategory : public WithCommandTable<CzxRootCategory, CzxZvxCategory>, public IzxRemoteDeviceHelper
{
public:
    CzxRootCategory();

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxRootCategory> GetInterfaceMap() noexcept;
    static CommandTable<CzxRootCategory> GetCommandTable() noexcept;

    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept override;

    // The local system has no login.
    STDMETHODIMP LoginToSystem(const wchar_t*, ISysFramework*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP PromptRestart(BOOL ask, const wchar_t* details, ISysFramework*) noexcept override;
    STDMETHODIMP GetSupportedFunctions(BSTR* permissions) noexcept override;

protected:
    HRESULT CreateItemViews(UINT32 flags, ItemViews& views) override;
    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;

private:
    void OnCreateReport();
    void OnImport();
    void OnExport();
    void OnBrowseSystemWebServer();
};
