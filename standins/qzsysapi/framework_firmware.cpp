#include "sdk/remote_system.h"
#include "standins/qzsysapi/framework.h"

namespace standin
{
namespace
{

// Throws E_NOTIMPL for a device without firmware.
Device& LocateFirmware(const Hardware& hardware, const wchar_t* itemKey, const wchar_t* permission)
{
    Device& device = hardware.Locate(itemKey, permission).First();
    if (!device.description.firmware)
        ThrowHResult(E_NOTIMPL);
    return device;
}

enum class WhenInstalled
{
    Skip,
    InstallAgain
};

HRESULT Install(const wchar_t* itemKey, const wchar_t* ticket, FirmwareImage image, WhenInstalled whenInstalled)
{
    const Hardware hardware;
    Device& device = LocateFirmware(hardware, itemKey, Permission::FirmwareUpdate);
    device.firmware.Redeem(ticket ? ticket : L"");
    if (whenInstalled == WhenInstalled::Skip && !image.version.empty() &&
        image.version == device.firmware.Installed().version)
        return S_FALSE;

    device.firmware.Start(*device.description.firmware, std::move(image));
    return S_OK;
}

} // namespace

HRESULT Framework::BeginFirmwareOperation(const wchar_t* itemKey, BOOL exclusive, UINT32 imageSize,
                                          BSTR* ticket) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(ticket);
        EnterCall("Framework.BeginFirmwareOperation", itemKey, exclusive, imageSize);

        const Hardware hardware;
        Device& device = LocateFirmware(hardware, itemKey, Permission::FirmwareUpdate);
        result = BstrHolder(device.firmware.IssueTicket().c_str()).Detach();
    });
}

HRESULT Framework::UpdateFirmwareFromImage(const wchar_t* itemKey, const wchar_t* ticket, UINT32 options,
                                           const wchar_t* imageName, IzxSysBinaryImage* image) noexcept
{
    return HostCall([&] {
        EnterCall("Framework.UpdateFirmwareFromImage", itemKey, options, imageName);
        UINT32 size = 0;
        const BYTE* data = nullptr;
        ThrowIfFailed(Require(image).GetSize(&size));
        ThrowIfFailed(image->GetData(&data));
        Require(data);
        return Install(itemKey, ticket, {&Require(imageName), {data, data + size}}, WhenInstalled::InstallAgain);
    });
}

HRESULT Framework::UpdateFirmware(const wchar_t* itemKey, const wchar_t* ticket, UINT32 options,
                                  const wchar_t* version) noexcept
{
    return HostCall([&] {
        EnterCall("Framework.UpdateFirmware", itemKey, options, version);
        return Install(itemKey, ticket, {version ? version : L""}, WhenInstalled::Skip);
    });
}

HRESULT Framework::EraseFirmware(const wchar_t* itemKey, const wchar_t* ticket) noexcept
{
    return HostCall([&] {
        EnterCall("Framework.EraseFirmware", itemKey);
        return Install(itemKey, ticket, {}, WhenInstalled::InstallAgain);
    });
}

HRESULT Framework::QueryFirmwareStatus(const wchar_t* itemKey, INT32* state, INT32* progress, BSTR* detail) noexcept
{
    return HostCall([&] {
        Require(state);
        EnterWithDetail(detail, "Framework.QueryFirmwareStatus", itemKey);

        const Hardware hardware;
        const FirmwareStatus status = LocateFirmware(hardware, itemKey, nullptr).firmware.TakeStatus();
        *state = status.state;
        SetOptional(progress, status.progress);
        SetDetail(detail, status.detail);
        return status.state == FirmwareState::Failed ? E_FAIL : S_OK;
    });
}

} // namespace standin
