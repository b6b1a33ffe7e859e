#pragma once

#include "framework/commands/item_ui_tearoff.h"
#include "winui/window.h"

#include <memory>

class CzxItemUI;

// The window of an item view. It lives as long as its window does, and as long as a call into it is under way.
// Its operations may throw.
class CzxDisplay : public CzxItemUITearoff, public winui::Window, public std::enable_shared_from_this<CzxDisplay>
{
public:
    // Creates the window, hidden and without a size, through CreateDisplayWindow.
    virtual HRESULT ZvxCreateWindow(HWND parent) = 0;

    virtual HRESULT Deactivating() { return S_OK; }
    virtual HRESULT Activate() { return S_OK; }
    virtual HRESULT Deactivate() { return S_OK; }
    virtual HRESULT ViewDocked() { return S_OK; }
    virtual HRESULT ViewUndocked() { return S_OK; }
    virtual HRESULT NotifyClose() { return E_NOTIMPL; }

protected:
    void CreateDisplayWindow(HWND parent, const wchar_t* title = nullptr)
    {
        Create({.parent = parent, .style = WS_CHILD | WS_CLIPCHILDREN, .title = title});
        m_self = shared_from_this();
    }

private:
    void OnFinalMessage() noexcept final { m_self.reset(); }

    std::shared_ptr<CzxDisplay> m_self; // the window's share
};
