#include "devices/item/device_ui.h"
#include "framework/module/window_messages.h"
#include "framework/provider/host_services.h"

namespace
{

// An active operation works on the hardware. It replaces whatever runs, and a passive one neither replaces nor ends it.
constexpr bool IsActive(DeviceOperation operation) noexcept
{
    return operation >= DeviceOperation::Resetting && operation <= DeviceOperation::ErasingFirmware;
}

} // namespace

bool CzxDeviceUI::IsPassive() const noexcept
{
    return !IsActive(m_operation);
}

void CzxDeviceUI::BeginOperation(DeviceOperation operation) noexcept
{
    // The firmware poll gets here on a worker when it finds an update that was started elsewhere.
    if (IsActive(operation))
        NotifyHostItem(Identity(), ItemEvent::ShowView | (IsHostUiThread() ? 0 : ItemEvent::Posted),
                       &ViewGuid::Settings);

    DeviceOperation current = m_operation;
    do
    {
        if (IsActive(current) && !IsActive(operation))
            return;
    } while (!m_operation.compare_exchange_weak(current, operation));

    SendToViews(Delivery::Send, ZvxMessage::OperationStarted, static_cast<WPARAM>(operation));
}

void CzxDeviceUI::EndOperation(DeviceOperation operation, HRESULT result, const wchar_t* detail) noexcept
{
    DeviceOperation current = operation;
    m_operation.compare_exchange_strong(current, DeviceOperation::Idle);
    if (IsActive(current) && !IsActive(operation))
        return;

    const OperationResult record{operation, result, detail};
    SendToViews(Delivery::Send, ZvxMessage::OperationCompleted, 0, reinterpret_cast<LPARAM>(&record));
}
