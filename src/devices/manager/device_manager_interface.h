#pragma once

#include "qz/pkw/ref_counted.h"
#include "sdk/qzim.h"

struct ISysFramework;

namespace qz::wdr::uixml
{
class ItemDefinition;
}

// The devices of one system, as their items and categories see them. A device is named by its key, which is the
// instance GUID of its QZIM; an unknown key answers E_INVALIDARG.
ZX_INTERFACE(IzxcDeviceManager, IUnknown, "{319DB6C1-A8C4-4069-9BF0-C541AF171C78}")
{
    using ItemDefinitionPtr = qz::pkw::IntrusivePtr<qz::wdr::uixml::ItemDefinition>;

    STDMETHOD(GetSysApiFramework)(ISysFramework** framework) noexcept = 0;
    // Marks the device as in use and hands out its system item.
    STDMETHOD(AcquireDevice)(REFGUID device, IUnknown** item) noexcept = 0;
    STDMETHOD(ReleaseDevice)(REFGUID device) noexcept = 0;
    // S_FALSE for an unknown key.
    STDMETHOD(RemoveDevice)(REFGUID device) noexcept = 0;
    // S_FALSE and no enumerator while the framework is not up.
    STDMETHOD(EnumChildren)(REFGUID parent, IEnumQZIM** children) noexcept = 0;
    STDMETHOD(GetParent)(REFGUID device, QZIM* parent) noexcept = 0;
    // S_OK or S_FALSE.
    STDMETHOD(HasChildren)(REFGUID parent) noexcept = 0;
    STDMETHOD(RefreshDevice)(REFGUID device) noexcept = 0;
    STDMETHOD(GetPropertyTexts)(BSTR* texts) noexcept = 0;
    STDMETHOD(RekeyUixmlItem)(const wchar_t* oldKey, const wchar_t* newKey) noexcept = 0;
    // The out is optional.
    STDMETHOD(UpdateItemBindings)(REFGUID device, BOOL* changed) noexcept = 0;
    STDMETHOD(UpdateItemBindings)(IUnknown* item, BOOL* changed) noexcept = 0;
    STDMETHOD(GetItemDefinition)(REFGUID device, ItemDefinitionPtr* definition) noexcept = 0;
    STDMETHOD(RenameItem)(REFGUID device, BSTR name, BSTR* newKey) noexcept = 0;
    // Whether no refresh is queued or running.
    STDMETHOD_(bool, IsRefreshIdle)() noexcept = 0;
    // Ends the change notifications and drops the UIXML item manager.
    STDMETHOD(Shutdown)() noexcept = 0;
    STDMETHOD(RefreshAll)() noexcept = 0;
};
