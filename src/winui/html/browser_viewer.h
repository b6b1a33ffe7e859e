#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "winui/html/page_viewer.h"

#include <exdisp.h>

namespace winui
{

// The browser control is only a frame: without the engine it can be created, but shows nothing.
bool HasHtmlEngine() noexcept;

// The system's browser control, active in place.
class BrowserViewer : public PageViewer
{
public:
    BrowserViewer(HWND parent, DWORD hostFlags);
    ~BrowserViewer() override { Close(); }

    void Navigate(const wchar_t* address) override;
    void LoadFromResource(HMODULE module, UINT id) override;
    void Resize(const RECT& bounds) noexcept override;
    void Focus() noexcept override;

private:
    HRESULT DoVerb(LONG verb) noexcept;
    void Close() noexcept;

    HWND m_parent;
    CqzComPtr<IOleClientSite> m_site;
    CqzComPtr<IOleObject> m_control;
};

} // namespace winui
