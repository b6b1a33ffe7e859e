#include "devices/dialogs/choice_dialogs.h"
#include "devices/item/device_ui.h"
#include "devices/manager/system_connection.h"
#include "framework/jobs/async_job.h"
#include "framework/module/window_messages.h"
#include "framework/provider/host_services.h"
#include "qz/pkw/scope_exit.h"
#include "resources/resource_ids.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"

namespace
{

constexpr UINT32 LongCommandTimeout = 300000; // milliseconds

template <class... Modes>
constexpr UINT32 ModeBits(Modes... modes) noexcept
{
    return ((1U << static_cast<UINT32>(modes)) | ...);
}

// After any other result, a failure too, the calibration attributes may have changed.
constexpr bool ReachedTheDevice(HRESULT result) noexcept
{
    return result != SysResult::PermissionDenied && result != SysResult::NotSupported &&
           result != SysResult::ItemNotFound;
}

} // namespace

// A reset, self-test or self-calibration. After a login the same job runs again.
class CzxDeviceUI::CzxCommandJob : public CzxAsyncJobBase
{
public:
    // The mode is the DeviceResetMode or SelfTestMode.
    CzxCommandJob(CzxDeviceUI& device, DeviceOperation operation, INT32 mode) noexcept
        : m_device(&device), m_operation(operation), m_mode(mode)
    {
    }

    void Start(const char* traceName) noexcept
    {
        m_detail.Reset();
        m_device->BeginOperation(m_operation);
        if (const HRESULT result = QueueJob(*this, traceName); FAILED(result))
            m_device->EndOperation(m_operation, result);
    }

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            Require(wantsCompletion) = TRUE;
            m_result = HostCall([&] { return IsLong() ? ExecuteWithLongTimeout() : Execute(); });
        });
    }

    STDMETHODIMP OnComplete() noexcept override
    {
        if (m_device->IsPermissionError(m_result))
        {
            m_device->EndOperation(m_operation, SysResult::Cancelled, m_detail.Get());
            if (m_device->PromptLogin() == S_OK)
                Start("zxcat:OperationRetry");
            return S_OK;
        }

        if (m_operation == DeviceOperation::SelfCalibrating && ReachedTheDevice(m_result))
            m_device->SendToViews(Delivery::Post, ZvxMessage::RefreshViewWindows);
        m_device->EndOperation(m_operation, m_result, m_detail.Get());
        return S_OK;
    }

private:
    bool IsLong() const noexcept
    {
        return m_operation == DeviceOperation::SelfCalibrating ||
               (m_operation == DeviceOperation::SelfTesting && SelfTestMode{m_mode} == SelfTestMode::Full);
    }

    HRESULT ExecuteWithLongTimeout()
    {
        const WideString system = m_device->GetSystemAddressText();
        ISysFramework& framework = *m_device->m_framework;
        framework.SetTimeout(system.Data(), LongCommandTimeout);
        const qz::pkw::ScopeExit restore([&] { framework.SetTimeout(system.Data(), SystemConnection::TargetTimeout); });
        return Execute();
    }

    HRESULT Execute()
    {
        const auto session = Query<ISysSession>(m_device->m_framework);
        if (!session)
            return E_NOINTERFACE;

        m_device->RefreshPermissions(Announce::Yes);
        if (!m_device->HasPermission(Permission::SetSystemConfiguration))
            return SysResult::PermissionDenied;

        const WideString key = m_device->GetBindingKey();
        if (m_operation == DeviceOperation::Resetting)
            return Reset(*session, key);
        if (m_operation == DeviceOperation::SelfCalibrating)
            return SelfCalibrate(*session, key);
        return session->SelfTest(key.Data(), SelfTestMode{m_mode}, m_detail.Put());
    }

    HRESULT Reset(ISysSession& session, const WideString& key)
    {
        BOOL refreshWanted = FALSE;
        const HRESULT result = session.Reset(key.Data(), DeviceResetMode{m_mode}, &refreshWanted, m_detail.Put());
        if (refreshWanted && IsRefreshIdle())
            m_device->m_manager->RefreshAll();
        return result;
    }

    HRESULT SelfCalibrate(ISysSession& session, const WideString& key)
    {
        const HRESULT result = session.SelfCalibrate(key.Data(), m_detail.Put());
        if (ReachedTheDevice(result) && IsRefreshIdle())
            m_device->m_framework->RefreshItemProperties(m_device->m_item.Get(), attr::Calibration.size(),
                                                         attr::Calibration.data(), 0);
        return result;
    }

    bool IsRefreshIdle() const noexcept { return m_device->m_manager->IsRefreshIdle(); }

    const CqzComPtr<CzxDeviceUI> m_device;
    const DeviceOperation m_operation;
    const INT32 m_mode;
    HRESULT m_result = S_OK;
    BstrHolder m_detail;
};

void CzxDeviceUI::OnResetDevice()
{
    DeviceResetMode mode = DeviceResetMode::Hardware;
    if (Attributes().U32(attr::ResetModes).value_or(0) & ModeBits(DeviceResetMode::SoftwareSettings))
    {
        CzxResetModeDlg dialog(GetDisplayName(WithPosition::No));
        if (dialog.DoModal(GetHostMainWindow()) != IDOK)
            return;
        mode = dialog.Mode();
    }
    RunCommandJob(DeviceOperation::Resetting, "zxcat:ResetDevice", static_cast<INT32>(mode));
}

void CzxDeviceUI::OnSelfTestDevice()
{
    SelfTestMode mode = SelfTestMode::Basic;
    const UINT32 offered = Attributes().U32(attr::SelfTestModes).value_or(0);
    if (offered & ModeBits(SelfTestMode::Intermediate, SelfTestMode::Full))
    {
        CzxSelfTestModeDlg dialog(GetDisplayName(WithPosition::No), offered);
        if (dialog.DoModal(GetHostMainWindow()) != IDOK)
            return;
        mode = dialog.Mode();
    }
    RunCommandJob(DeviceOperation::SelfTesting, "zxcat:SelfTestDevice", static_cast<INT32>(mode));
}

void CzxDeviceUI::OnSelfCalibrateDevice()
{
    RunCommandJob(DeviceOperation::SelfCalibrating, "zxcat:SelfCalibrateDevice", 0);
}

void CzxDeviceUI::RunCommandJob(DeviceOperation operation, const char* traceName, INT32 mode)
{
    if (HasUnsavedChanges())
        ShowHostMessage(LoadText(IDS_UNSAVED_CHANGES), MB_OK);
    else
        CreateComObject<CzxCommandJob>(*this, operation, mode)->Start(traceName);
}
