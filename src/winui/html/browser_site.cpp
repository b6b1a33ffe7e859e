/*
 * Implements the COM site that an embedded browser control calls back into. One object plays the
 * client site, the in-place site, the frame and the document host, all for the same window. Only
 * the window, its client rectangle and the host flags are real answers; the other methods agree,
 * decline or leave the matter to the control. FindInterface adds two base interfaces to those that
 * can be queried.
 */
#include "winui/html/browser_site.h"

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/plain_unknown.h"

#include <mshtmhst.h>

namespace winui
{
namespace
{

// COM callers expect an out pointer to be null when a call yields no object, so this clears it
// before passing the result on. A null `out` is tolerated.
template <class T>
HRESULT Decline(T** out, HRESULT result) noexcept
{
    if (out)
        *out = nullptr;
    return result;
}

class BrowserSite final : public CqzIUnknown<IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame, IDocHostUIHandler>
{
public:
    BrowserSite(HWND window, DWORD hostFlags) noexcept
        : CqzIUnknown(LastRelease::Deletes), m_window(window), m_hostFlags(hostFlags)
    {
    }

    STDMETHODIMP GetWindow(HWND* window) noexcept override
    {
        return HostCall([&] { Require(window) = m_window; });
    }

    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* frameInfo) noexcept override
    {
        return HostCall([&] {
            RequireOut(document);
            ::GetClientRect(m_window, &Require(position));
            // The clip rectangle equals the position, so the control may draw on the whole client
            // area.
            Require(clip) = *position;
            // The fields left out are zero, so the frame offers no accelerator table.
            Require(frameInfo) = {sizeof(*frameInfo), FALSE, m_window};
            Require(frame) = this;
            // The caller gets a counted reference to the frame and has to release it. It is added
            // last, so that a failure on one of the pointers above leaves no extra reference.
            AddRef();
        });
    }

    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) noexcept override
    {
        return HostCall([&] { Require(info) = {sizeof(*info), m_hostFlags, DOCHOSTUIDBLCLK_DEFAULT}; });
    }

    // The rest of IOleClientSite.
    STDMETHODIMP SaveObject() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) noexcept override { return Decline(moniker, E_NOTIMPL); }
    STDMETHODIMP GetContainer(IOleContainer** container) noexcept override { return Decline(container, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() noexcept override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() noexcept override { return E_NOTIMPL; }

    // The rest of IOleInPlaceSite.
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return E_NOTIMPL; }
    // BrowserViewer's constructor activates the control in place, which depends on this consent.
    STDMETHODIMP CanInPlaceActivate() noexcept override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() noexcept override { return S_OK; }
    STDMETHODIMP OnUIActivate() noexcept override { return S_OK; }
    STDMETHODIMP Scroll(SIZE) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() noexcept override { return S_OK; }
    STDMETHODIMP DiscardUndoState() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() noexcept override { return E_NOTIMPL; }
    // Only acknowledged here; new sizes reach the control through BrowserViewer::Resize.
    STDMETHODIMP OnPosRectChange(LPCRECT) noexcept override { return S_OK; }

    // IOleInPlaceFrame.
    STDMETHODIMP GetBorder(RECT*) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    // No border space is granted, since the control has the client area to itself.
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) noexcept override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) noexcept override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) noexcept override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) noexcept override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) noexcept override { return S_OK; }
    // S_FALSE says that the keystroke was not used here.
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) noexcept override { return S_FALSE; }

    // The rest of IDocHostUIHandler, which leaves everything to the control.
    STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) noexcept override { return S_FALSE; }
    STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                        IOleInPlaceUIWindow*) noexcept override
    {
        // S_FALSE tells the control that the host shows no interface of its own, so the control's
        // is used.
        return S_FALSE;
    }
    STDMETHODIMP HideUI() noexcept override { return S_OK; }
    STDMETHODIMP UpdateUI() noexcept override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) noexcept override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, const GUID*, DWORD) noexcept override { return S_FALSE; }
    // A null key with S_FALSE keeps the control on its standard registry settings.
    STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD) noexcept override { return Decline(key, S_FALSE); }
    STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget** target) noexcept override
    {
        return Decline(target, E_NOTIMPL);
    }
    // Scripts in the page thus find no host object behind window.external.
    STDMETHODIMP GetExternal(IDispatch** external) noexcept override { return Decline(external, S_FALSE); }
    STDMETHODIMP TranslateUrl(DWORD, OLECHAR*, OLECHAR** translated) noexcept override
    {
        // S_FALSE lets the control use the address unchanged.
        return Decline(translated, S_FALSE);
    }
    STDMETHODIMP FilterDataObject(IDataObject*, IDataObject** filtered) noexcept override
    {
        return Decline(filtered, S_FALSE);
    }

private:
    IUnknown* FindInterface(REFIID iid) noexcept override
    {
        // The two interfaces handled here are bases of listed ones, not listed themselves.
        // IOleWindow is a base of both IOleInPlaceSite and IOleInPlaceFrame, so the cast has to
        // pick one; both lead to the same GetWindow.
        if (iid == IID_IOleWindow)
            return static_cast<IOleInPlaceSite*>(this);
        if (iid == IID_IOleInPlaceUIWindow)
            return static_cast<IOleInPlaceFrame*>(this);
        return CqzIUnknown::FindInterface(iid);
    }

    HWND m_window;
    DWORD m_hostFlags;
};

} // namespace

CqzComPtr<IOleClientSite> CreateBrowserSite(HWND window, DWORD hostFlags)
{
    CqzComPtr<IOleClientSite> site;
    *site.Put() = new BrowserSite(window, hostFlags);
    return site;
}

} // namespace winui
