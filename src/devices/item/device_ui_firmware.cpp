#include "devices/item/binary_image.h"
#include "devices/item/device_ui.h"
#include "qz/pkw/osdep/path.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"

namespace
{

// The file's name without its last extension.
WideString GetImageName(const WideString& path)
{
    const WideString name = qz::pkw::osdep::GetFileName(path);
    return name.SubString(0, name.FindLastChar(L'.'));
}

// Answers the ticket for the call that starts the operation.
BstrHolder BeginFirmwareOperation(ISysFramework& framework, const wchar_t* key, UINT32 imageSize)
{
    BstrHolder ticket;
    ThrowIfFailed(framework.BeginFirmwareOperation(key, TRUE, imageSize, ticket.Put()));
    return ticket;
}

} // namespace

HRESULT CzxDeviceUI::StartFirmwareUpdate(const wchar_t* version, UINT32 options) noexcept
{
    return HostCall([&] {
        return DoFirmwareOperation(DeviceOperation::UpdatingFirmware, [&](const wchar_t* key) {
            const BstrHolder ticket = BeginFirmwareOperation(*m_framework, key, 0);
            return m_framework->UpdateFirmware(key, ticket.Get(), options, version);
        });
    });
}

HRESULT CzxDeviceUI::StartFirmwareUpdateFromFile(const wchar_t* path, UINT32 options) noexcept
{
    return HostCall([&] {
        return DoFirmwareOperation(DeviceOperation::UpdatingFirmware, [&](const wchar_t* key) {
            const auto image = CreateComObject<CzxSysBinaryImage>();
            ThrowIfFailed(image->LoadFile(path));
            const BstrHolder ticket = BeginFirmwareOperation(*m_framework, key, image->Size());
            return m_framework->UpdateFirmwareFromImage(key, ticket.Get(), options, GetImageName(path).Data(),
                                                        image.Get());
        });
    });
}

HRESULT CzxDeviceUI::StartFirmwareErase() noexcept
{
    return HostCall([&] {
        return DoFirmwareOperation(DeviceOperation::ErasingFirmware, [&](const wchar_t* key) {
            const BstrHolder ticket = BeginFirmwareOperation(*m_framework, key, 0);
            return m_framework->EraseFirmware(key, ticket.Get());
        });
    });
}

// S_OK when the operation goes on. When it does not, the answer is S_FALSE and the views learn why.
HRESULT CzxDeviceUI::DoFirmwareOperation(DeviceOperation operation, const FirmwareStarter& start) noexcept
{
    bool begun = false;
    const auto attempt = [&] {
        RefreshPermissions(Announce::Yes);
        if (!HasPermission(Permission::FirmwareUpdate))
            return SysResult::PermissionDenied;
        if (!std::exchange(begun, true))
            BeginOperation(operation);
        return start(GetBindingKey().Data());
    };

    m_firmware.starting = true;
    HRESULT result = HostCall(attempt);
    while (IsPermissionError(result))
        result = PromptLogin() == S_OK ? HostCall(attempt) : SysResult::Cancelled;
    m_firmware.starting = false;

    if (result == S_OK)
    {
        ++m_firmware.startCount;
        return SUCCEEDED(StartFirmwareStatusPolling()) ? S_OK : S_FALSE;
    }
    if (SUCCEEDED(result) && result != S_FALSE)
        return result;

    if (begun)
        EndOperation(operation, result);
    return S_FALSE;
}
