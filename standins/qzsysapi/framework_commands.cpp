#include "qz/pkw/abs_time.h"
#include "sdk/remote_system.h"
#include "sdk/result_codes.h"
#include "standins/qzsysapi/framework.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace standin
{
namespace
{

constexpr AttributeId SelfCalibrationTime = attr::Calibration.front();

// Every device offers mode 0.
template <class Mode>
void RequireMode(const LocatedDevice& device, AttributeId offeredModes, Mode mode)
{
    UINT32 offered = 1;
    for (const Device* entry : device.entries)
    {
        if (const auto found = entry->report->attributes.find(offeredModes); found != entry->report->attributes.end())
        {
            if (const auto* bits = std::get_if<UINT32>(&found->second))
                offered |= *bits;
        }
    }

    const auto bit = static_cast<UINT32>(mode);
    if (bit >= std::numeric_limits<UINT32>::digits || !(offered >> bit & 1))
        ThrowHResult(SysResult::NotSupported);
}

SysTime Now()
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return std::bit_cast<SysTime>(qz::pkw::AbsTime::FromFileTime(now));
}

// Back to what it was plugged with, but for its name, calibration and firmware.
void RestoreSettings(Device& device)
{
    std::vector<AttributeId> kept(attr::Calibration.begin(), attr::Calibration.end());
    kept.push_back(attr::UserName);
    if (device.description.firmware && device.description.firmware->versionAttribute)
        kept.push_back(*device.description.firmware->versionAttribute);

    Attributes attributes = device.description.attributes;
    for (const auto& [id, value] : device.report->attributes)
    {
        if (std::ranges::count(kept, id) != 0)
            attributes[id] = value;
    }
    Target::SetAttributes(device, std::move(attributes));
}

} // namespace

HRESULT Framework::Reset(const wchar_t* itemKey, DeviceResetMode mode, BOOL* refreshWanted, BSTR* detail) noexcept
{
    return HostCall([&] {
        SetOptional(refreshWanted, FALSE);
        EnterWithDetail(detail, "Framework.Reset", itemKey, mode);

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(itemKey, Permission::SetSystemConfiguration);
        RequireMode(device, attr::ResetModes, mode);
        SetDetail(detail, device.Behaviour().details.reset);
        SetOptional(refreshWanted, device.Behaviour().refreshAfterReset);
        if (mode != DeviceResetMode::SoftwareSettings)
            return;

        for (Device* entry : device.entries)
            RestoreSettings(*entry);
        Hardware::Announce(device.target, NotificationKind::Changed, {&device.First()});
    });
}

HRESULT Framework::SelfTest(const wchar_t* itemKey, SelfTestMode mode, BSTR* detail) noexcept
{
    return HostCall([&] {
        EnterWithDetail(detail, "Framework.SelfTest", itemKey, mode);

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(itemKey, Permission::SetSystemConfiguration);
        RequireMode(device, attr::SelfTestModes, mode);
        SetDetail(detail, device.Behaviour().details.selfTest);
    });
}

HRESULT Framework::SelfCalibrate(const wchar_t* itemKey, BSTR* detail) noexcept
{
    return HostCall([&] {
        EnterWithDetail(detail, "Framework.SelfCalibrate", itemKey);

        const Hardware hardware;
        const LocatedDevice device = hardware.Locate(itemKey, Permission::SetSystemConfiguration);
        SetDetail(detail, device.Behaviour().details.selfCalibrate);

        Attributes values = device.Behaviour().afterSelfCalibration;
        values.emplace(SelfCalibrationTime, Now());
        Target::Write(device.entries, values);
    });
}

} // namespace standin
