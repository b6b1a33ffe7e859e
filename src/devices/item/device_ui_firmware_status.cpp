#include "devices/item/device_ui.h"
#include "framework/jobs/async_job.h"
#include "framework/module/module_state.h"
#include "framework/module/window_messages.h"

namespace
{

constexpr DWORD PollInterval = 1000; // milliseconds
constexpr INT32 UnknownProgress = -1;

constexpr bool IsFirmwareOperation(DeviceOperation operation) noexcept
{
    return operation == DeviceOperation::UpdatingFirmware || operation == DeviceOperation::ErasingFirmware;
}

constexpr bool IsRunning(INT32 state) noexcept
{
    return state < 0;
}

constexpr bool WaitsForUser(INT32 state) noexcept
{
    return state == FirmwareState::PendingRestart || state == FirmwareState::PendingUserAction;
}

constexpr bool FollowsOperation(INT32 state) noexcept
{
    return state == FirmwareState::Done || state == FirmwareState::Failed || WaitsForUser(state);
}

} // namespace

// Reads the status until no operation runs on the device, and then ends the item's.
class CzxDeviceUI::CzxPollFirmwareStatusJob : public CzxAsyncJobBase
{
public:
    explicit CzxPollFirmwareStatusJob(CzxDeviceUI& device) noexcept : m_device(&device) {}

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            RequireOut(wantsCompletion);
            while (const std::optional<INT32> progress = ReadProgress())
            {
                m_device->SendToViews(Delivery::Post, ZvxMessage::FirmwareStatusUpdated, m_state, *progress);
                if (GetShutdownEvent().Wait(PollInterval))
                    return E_ABORT;
            }
            *wantsCompletion = TRUE;
            return S_OK;
        });
    }

    STDMETHODIMP OnComplete() noexcept override
    {
        return HostCall([&] {
            FirmwarePolling& polling = m_device->m_firmware;
            polling.running = false;

            // A status from before the start of an operation says nothing about its end.
            if (polling.starting)
                return S_FALSE;
            if (m_startCount != polling.startCount && SUCCEEDED(m_result))
                return m_device->StartFirmwareStatusPolling();

            const bool finished = EndFirmwareOperation() && WaitsForUser(m_state);

            // The views still show what the device waited for.
            if (std::exchange(polling.finished, finished) && !finished)
                m_device->EndOperation(DeviceOperation::Idle, S_FALSE);
            return m_result == E_NOTIMPL ? S_FALSE : S_OK;
        });
    }

private:
    // Nothing when no operation runs, or the status cannot be read.
    std::optional<INT32> ReadProgress() noexcept
    {
        INT32 progress = UnknownProgress;
        m_startCount = m_device->m_firmware.startCount;
        m_result = m_device->GetFirmwareStatus(&progress, m_detail.Put(), &m_state);
        return IsRunning(m_state) ? std::optional(progress) : std::nullopt;
    }

    // False when there was none. One that ran unseen is reported as an update. One whose status cannot be read ends
    // with that failure, since nothing else would end it.
    bool EndFirmwareOperation()
    {
        const DeviceOperation current = m_device->m_operation;
        if (!IsFirmwareOperation(current) && !FollowsOperation(m_state))
            return false;

        const DeviceOperation ended = IsFirmwareOperation(current) ? current : DeviceOperation::UpdatingFirmware;
        m_device->EndOperation(ended, m_result, m_detail.Get());
        m_device->RefreshItem();
        return true;
    }

    const CqzComPtr<CzxDeviceUI> m_device;

    // Of the last read.
    UINT32 m_startCount = 0;
    HRESULT m_result = S_OK;
    BstrHolder m_detail;
    INT32 m_state = FirmwareState::Idle;
};

// One poll at a time. Without it nothing would end a firmware operation, so its failure does.
HRESULT CzxDeviceUI::StartFirmwareStatusPolling() noexcept
{
    if (m_firmware.running.exchange(true))
        return S_OK;

    const HRESULT result = QueueNewJob<CzxPollFirmwareStatusJob>("zxcat:PollFirmwareStatus", *this);
    if (FAILED(result))
    {
        m_firmware.running = false;
        if (const DeviceOperation current = m_operation; IsFirmwareOperation(current))
            EndOperation(current, result);
    }
    return result;
}

// From any thread. An update that was started elsewhere becomes this item's operation.
HRESULT CzxDeviceUI::GetFirmwareStatus(INT32* progress, BSTR* detail, INT32* state) noexcept
{
    if (progress)
        *progress = UnknownProgress;
    if (detail)
        *detail = nullptr;

    INT32 reported = FirmwareState::Idle;
    const HRESULT result =
        HostCall([&] { return m_framework->QueryFirmwareStatus(GetBindingKey().Data(), &reported, progress, detail); });
    if (state)
        *state = SUCCEEDED(result) ? reported : FirmwareState::Idle;

    if (IsRunning(reported) && !IsFirmwareOperation(m_operation))
        BeginOperation(DeviceOperation::UpdatingFirmware);
    return result;
}
