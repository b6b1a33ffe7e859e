#include "framework/item/data_view_carrier.h"

#include "framework/module/window_messages.h"

InterfaceMap<CzxDataViewCarrier> CzxDataViewCarrier::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxDataViewCarrier>;
    static constexpr Entry Map[] = {Entry::Simple<IzxcDataViewCarrier>(), Entry::Chain<CzxItemUI>()};
    return Map;
}

HRESULT CzxDataViewCarrier::NotifyDataChanged() noexcept
{
    // This sets one flag and then reads the other, and OnViewShown does the opposite, so one of the two posts.
    m_refreshWanted = true;
    return m_viewShown ? PostWantedRefresh() : S_FALSE;
}

HRESULT CzxDataViewCarrier::PostWantedRefresh() noexcept
{
    return m_refreshWanted.exchange(false) ? SendToViews(Delivery::Post, ZvxMessage::RefreshViewWindows) : S_OK;
}

HRESULT CzxDataViewCarrier::RunDeferredRefresh() noexcept
{
    return HostCall([&] {
        if (m_viewShown && m_refreshDeferred.exchange(false))
            return Refresh(true);

        OnNoDeferredRefresh();
        return S_FALSE;
    });
}

void CzxDataViewCarrier::OnViewShown(LPARAM)
{
    m_viewShown = true;
    PostWantedRefresh();
}

void CzxDataViewCarrier::OnViewHidden(LPARAM)
{
    m_viewShown = false;
    m_refreshDeferred = false;
}

void CzxDataViewCarrier::OnRefresh(LPARAM mayDefer)
{
    if (mayDefer && m_viewShown)
        m_refreshDeferred = true;
}
