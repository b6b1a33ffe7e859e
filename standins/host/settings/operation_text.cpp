#include "standins/host/settings/operation_text.h"

#include "sdk/result_codes.h"
#include "standins/host/core/text.h"

#include <algorithm>

namespace standin::settings
{
namespace
{

struct OperationTexts
{
    DeviceOperation operation;
    const wchar_t* running;
    const wchar_t* succeeded; // null when the page itself shows it
    const wchar_t* failed;
};

using enum DeviceOperation;

constexpr OperationTexts Operations[] = {
    {Refreshing, L"Reading the settings...", nullptr, L"The settings could not be read from the device."},
    {Saving, L"Saving...", L"The changes were saved.", L"The changes were not saved."},
    {Resetting, L"Resetting the device...", L"The device was reset.", L"The device was not reset."},
    {SelfTesting, L"Running the self-test...", L"The self-test passed.", L"The self-test did not pass."},
    {SelfCalibrating, L"Self-calibrating...", L"The self-calibration is complete.", L"The device was not calibrated."},
    {UpdatingFirmware, L"Updating the firmware...", L"The firmware was updated.", L"The firmware was not updated."},
    {ErasingFirmware, L"Erasing the firmware...", L"The firmware was erased.", L"The firmware was not erased."},
    {SavingSilently, L"Renaming the device...", nullptr, L"The device was not renamed."},
};

constexpr std::pair<HRESULT, const wchar_t*> Reasons[] = {
    {SysResult::NotSupported, L"The device does not support this."},
    {SysResult::ItemNotFound, L"The device was not found."},
    {SysResult::NameInUse, L"Another device has that name."},
    {SysResult::PermissionDenied, L"You do not have the permission."},
    {E_ACCESSDENIED, L"You do not have the permission."},
    {SysResult::ImageUnreadable, L"The image file is missing, empty or unreadable."},
    {SysResult::PasswordRequired, L"The calibration password is incorrect."},
};

const OperationTexts* Find(DeviceOperation operation)
{
    const auto found = std::ranges::find(Operations, operation, &OperationTexts::operation);
    return found != std::end(Operations) ? found : nullptr;
}

} // namespace

std::wstring DescribeRunning(DeviceOperation operation)
{
    const OperationTexts* texts = Find(operation);
    return texts ? texts->running : L"";
}

std::optional<Status> DescribeResult(const OperationResult& result)
{
    const OperationTexts* texts = Find(result.operation);
    const std::wstring detail = result.detail ? result.detail : L"";
    if (!texts)
        return std::nullopt;

    if (IsCancellation(result.result))
        return Status{{Severity::Information, L"The operation was cancelled."}, detail};
    if (FAILED(result.result))
        return Status{{Severity::Error, texts->failed}, detail.empty() ? DescribeFailure(result.result) : detail};
    if (result.result == S_FALSE && (result.operation == UpdatingFirmware || result.operation == ErasingFirmware))
        return Status{{Severity::Information, L"The firmware was left as it is."}, detail};
    if (result.result == S_OK && texts->succeeded)
        return Status{{Severity::Success, texts->succeeded}, detail};
    return std::nullopt;
}

bool IsCancellation(HRESULT result) noexcept
{
    return result == SysResult::Cancelled || result == E_ABORT;
}

std::wstring DescribeFailure(HRESULT result)
{
    const auto found = std::ranges::find(Reasons, result, [](const auto& reason) { return reason.first; });
    return found != std::end(Reasons) ? found->second : L"The error code is " + ResultText(result) + L'.';
}

} // namespace standin::settings
