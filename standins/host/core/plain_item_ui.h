/*
 * Answers the whole item UI interface, so that a derived class overrides only what its item can
 * do. Describe should come before the getters are asked, since the name is empty and no flag is
 * set until then. The methods answered inline decline in two ways: S_FALSE counts as success and
 * says that there is nothing to give, while E_NOTIMPL is a failure. A caller that tests with
 * SUCCEEDED therefore goes on after the first and has to expect outputs that nobody has written.
 */
#pragma once

#include "framework/com/com_object.h"
#include "sdk/item_ui.h"

#include <string>

namespace standin
{

// An item UI with a name, an icon and nothing else: the base of the host's own items and of other plug-ins' item UIs.
class PlainItemUI : public IzxItemUI3, public CQZComRoot
{
public:
    // Lists the older versions of the interface beside the newest, so a query for any of the three
    // succeeds. A class with more interfaces chains to this map, as StoreItem does.
    static InterfaceMap<PlainItemUI> GetInterfaceMap() noexcept;

    // The icon is a SharedIcon or a HostIcon.
    void Describe(std::wstring name, int icon, UINT32 flags = ItemState::Visible);

    STDMETHODIMP GetName(BSTR* name) noexcept override;
    STDMETHODIMP GetIcon(IconKind kind, HICON* icon) noexcept override;
    STDMETHODIMP GetStateFlags(UINT32* flags) noexcept override;

    // clang-format off
    STDMETHODIMP SetName(BSTR) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetItemGuid(GUID*) noexcept override { return E_NOTIMPL; }
    // Neither the count nor the array is written, so a caller must set both beforehand.
    STDMETHODIMP GetRouteeItems(UINT32, UINT32*, QZIM**) noexcept override { return S_FALSE; }
    STDMETHODIMP QueryRoutees(GUID, INT32, INT32, UINT32*) noexcept override { return S_FALSE; }
    STDMETHODIMP GetClipboardData(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumClipboardFormats(DWORD, IEnumFORMATETC**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP QueryClipboardFormat(FORMATETC*) noexcept override { return E_NOTIMPL; }
    // The same answer that MenuEntry::Execute gives for a target without a command handler.
    STDMETHODIMP ExecuteCommand(GUID, INT32) noexcept override { return S_FALSE; }
    // Adds nothing to the sink. As the item UI is there, MenuSink does not go on to ask for a
    // popup menu interface.
    STDMETHODIMP FillPopupMenu(UINT32, IzxHostItemSink*) noexcept override { return S_FALSE; }
    STDMETHODIMP FillMenu(UINT32, IzxHostItemSink*) noexcept override { return S_FALSE; }
    STDMETHODIMP FillStatusbar(UINT32, IzxHostItemSink*) noexcept override { return S_FALSE; }
    STDMETHODIMP FillToolbar(UINT32, IzxHostItemSink*) noexcept override { return S_FALSE; }
    STDMETHODIMP SetStateFlags(UINT32) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Notify(HostEvent, LPARAM) noexcept override { return S_FALSE; }
    STDMETHODIMP HandleKeyMessage(UINT, WPARAM, LPARAM) noexcept override { return S_FALSE; }
    STDMETHODIMP GetHelpInfo(HelpType, BSTR*, UINT32*) noexcept override { return S_FALSE; }
    // Leaves the state as the caller prepared it. MenuEntry::IsEnabled sets the Enabled flag
    // first, so a command of such an item counts as enabled.
    STDMETHODIMP UpdateCommandState(CommandState*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved23(void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Delete(BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetSystemObject(IUnknown**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved26(IUnknown***, UINT32*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown***, UINT32*) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved28(void*, void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetItemViews(UINT32, IUnknown***, UINT32*) noexcept override { return S_FALSE; }
    STDMETHODIMP GetQZIM(QZIM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumParents(IEnumQZIM**) noexcept override { return S_FALSE; }
    // Writes no enumerator. FolderItem overrides this to list its children.
    STDMETHODIMP EnumChildren(IEnumQZIM**) noexcept override { return S_FALSE; }
    STDMETHODIMP Reserved33(void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved34(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved35(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved36(void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved37(void*, void*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetInitialRenameName(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP UnregisterFromProvider() noexcept override { return S_FALSE; }
    // clang-format on

private:
    std::wstring m_name;
    int m_icon = 0;
    // Zero until Describe, whose default makes the item visible.
    UINT32 m_flags = 0;
};

} // namespace standin
