#include "devices/item/device_ui.h"
#include "framework/jobs/async_job.h"
#include "framework/module/window_messages.h"

// Reads the attributes that are too slow for a listing, and then ends the refresh.
class CzxDeviceUI::CzxRefreshUixmlPropertiesJob : public CzxAsyncJobBase
{
public:
    CzxRefreshUixmlPropertiesJob(CzxDeviceUI& device, std::vector<AttributeId> ids, HRESULT deviceResult) noexcept
        : m_device(&device), m_ids(std::move(ids)), m_deviceResult(deviceResult)
    {
    }

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            Require(wantsCompletion) = TRUE;
            m_device->m_framework->RefreshItemProperties(m_device->m_item.Get(), m_ids.size(), m_ids.data(), 0);
        });
    }

    STDMETHODIMP OnComplete() noexcept override
    {
        m_device->SendToViews(Delivery::Send, ZvxMessage::RefreshViewWindows);
        m_device->EndOperation(DeviceOperation::Refreshing, m_deviceResult);
        return S_OK;
    }

private:
    const CqzComPtr<CzxDeviceUI> m_device;
    const std::vector<AttributeId> m_ids;
    const HRESULT m_deviceResult;
};

void CzxDeviceUI::OnViewShown(LPARAM argument)
{
    CzxDataViewCarrier::OnViewShown(argument);
    RefreshItem();
}

// By way of the host's node, so that it is like any refresh that the host asks for.
void CzxDeviceUI::RefreshItem()
{
    if (const auto item = Query<IzxItemUI>(AsUnknown()))
    {
        item->Notify(HostEvent::Refresh, 0);
        item->Notify(HostEvent::RefreshEnded, 0);
    }
}

void CzxDeviceUI::OnRefresh(LPARAM mayDefer)
{
    if (!m_uixmlEnabled)
        return;

    // The pass that a refresh waits for may never come: its job was refused, or only a chassis was refreshed.
    const bool takesOver = m_refreshAwaitsPass && !mayDefer && m_manager->IsRefreshIdle();
    if (m_operation == DeviceOperation::Refreshing && !takesOver)
        return;

    if (m_viewShown)
    {
        BeginOperation(DeviceOperation::Refreshing);
        StartFirmwareStatusPolling();
    }

    // E_ABORT says that a pass over all devices is pending. The rest is done when that has ended.
    const HRESULT result = mayDefer ? E_ABORT : m_manager->RefreshDevice(DeviceKey());
    m_refreshAwaitsPass = result == E_ABORT;
    m_refreshDeferred = m_refreshAwaitsPass && m_viewShown;
    if (!m_refreshAwaitsPass)
        RefreshUixmlProperties(result);
}

// The pass has refreshed the device, with a result that is not known here.
HRESULT CzxDeviceUI::Refresh(bool /*deferred*/)
{
    m_refreshAwaitsPass = false;
    return RefreshUixmlProperties(S_FALSE);
}

void CzxDeviceUI::OnNoDeferredRefresh()
{
    OnDataViewRefreshed();
}

void CzxDeviceUI::OnDataViewRefreshed() noexcept
{
    if (m_operation == DeviceOperation::Refreshing)
        EndOperation(DeviceOperation::Refreshing, S_OK);
}

// Every way out ends the refresh or leaves that to the job, since no further refresh starts while one is under way.
HRESULT CzxDeviceUI::RefreshUixmlProperties(HRESULT deviceResult)
{
    if (!m_uixmlEnabled)
    {
        OnDataViewRefreshed();
        return S_FALSE;
    }

    const HRESULT result = HostCall([&] {
        const auto definition = GetDefinition();
        const std::vector<AttributeId>& ids = definition->GetAttributeIds();
        if (SUCCEEDED(deviceResult) && !ids.empty())
        {
            ThrowIfFailed(
                QueueNewJob<CzxRefreshUixmlPropertiesJob>("zxcat:RefreshUixmlProperties", *this, ids, deviceResult));
            return;
        }

        SendToViews(Delivery::Post, ZvxMessage::RefreshViewWindows);
        EndOperation(DeviceOperation::Refreshing, deviceResult);
    });

    if (FAILED(result))
        EndOperation(DeviceOperation::Refreshing, result);
    return result;
}
