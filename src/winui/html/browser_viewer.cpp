/*
 * Hosts the WebBrowser control in a parent window. Construction creates the control, gives it the
 * site and then activates it, an order that matters because activation works through the site.
 * Page addresses go through IWebBrowser2, size and focus through OLE interfaces, and Close
 * deactivates the control before the site is taken away.
 */
#include "winui/html/browser_viewer.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/scope_exit.h"
#include "sdk/interface.h"
#include "winui/html/browser_site.h"

#include <string>

namespace winui
{

bool HasHtmlEngine() noexcept
{
    // MinGW's import libraries lack CLSID_HTMLDocument.
    constexpr CLSID HtmlDocumentClass = "{25336920-03F9-11CF-8FD0-00AA00686F13}"_guid;

    CqzComPtr<IClassFactory> factory;
    // This fetches only the class factory and creates no document.
    return SUCCEEDED(::CoGetClassObject(HtmlDocumentClass, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.Put())));
}

BrowserViewer::BrowserViewer(HWND parent, DWORD hostFlags)
    : m_parent(parent), m_site(CreateBrowserSite(parent, hostFlags))
{
    ThrowIfFailed(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(m_control.Put())));
    // The destructor does not run when the constructor throws, so a failed step has to part
    // control and site here.
    qz::pkw::ScopeExit closeOnFailure([this] { Close(); });
    ThrowIfFailed(m_control->SetClientSite(m_site.Get()));
    ThrowIfFailed(DoVerb(OLEIVERB_INPLACEACTIVATE));
    closeOnFailure.Dismiss();
}

void BrowserViewer::Navigate(const wchar_t* address)
{
    const auto browser = Query<IWebBrowser2>(m_control);
    VARIANT none{};
    ThrowIfFailed(Require(browser.Get()).Navigate(BstrHolder(address).Get(), &none, &none, &none, &none));
}

void BrowserViewer::LoadFromResource(HMODULE module, UINT id)
{
    Navigate((L"res://" + qz::pkw::osdep::GetModulePath(module) + L'/' + std::to_wstring(id).c_str()).Data());
}

void BrowserViewer::Resize(const RECT& bounds) noexcept
{
    if (const auto inPlace = Query<IOleInPlaceObject>(m_control))
        inPlace->SetObjectRects(&bounds, &bounds);
}

void BrowserViewer::Focus() noexcept
{
    DoVerb(OLEIVERB_UIACTIVATE);
}

HRESULT BrowserViewer::DoVerb(LONG verb) noexcept
{
    RECT area{};
    ::GetClientRect(m_parent, &area);
    return m_control->DoVerb(verb, nullptr, m_site.Get(), 0, m_parent, &area);
}

// The control holds the site, whose code goes away with this module.
void BrowserViewer::Close() noexcept
{
    if (const auto inPlace = Query<IOleInPlaceObject>(m_control))
        inPlace->InPlaceDeactivate();
    m_control->Close(OLECLOSE_NOSAVE);
    // Detached last, because the control may still call the site while it deactivates and closes.
    m_control->SetClientSite(nullptr);
}

} // namespace winui
