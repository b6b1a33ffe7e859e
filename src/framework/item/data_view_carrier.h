#pragma once

#include "framework/item/item_ui.h"

// An item whose view shows data that others change. Its views are told to refresh, but only while one is shown.
class CzxDataViewCarrier : public CzxItemUI, public IzxcDataViewCarrier
{
public:
    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxDataViewCarrier> GetInterfaceMap() noexcept;

    // From any thread. S_FALSE when no view is shown: the views are then told when one is.
    STDMETHODIMP NotifyDataChanged() noexcept override;

    // Runs the refresh that the host asked for while the view was shown. S_FALSE when there is none.
    STDMETHODIMP RunDeferredRefresh() noexcept override;

protected:
    virtual HRESULT Refresh(bool /*deferred*/) { return E_NOTIMPL; }
    virtual void OnNoDeferredRefresh() {}

    void OnViewShown(LPARAM) override;
    void OnViewHidden(LPARAM) override;
    void OnRefresh(LPARAM mayDefer) override;

    std::atomic<bool> m_viewShown = false;
    std::atomic<bool> m_refreshWanted = false;
    std::atomic<bool> m_refreshDeferred = false;

private:
    HRESULT PostWantedRefresh() noexcept;
};
