#pragma once

#include "standins/system/device_description.h"

namespace standin
{

struct FirmwareImage
{
    std::wstring version;
    std::vector<BYTE> bytes;
};

struct FirmwareStatus
{
    INT32 state = FirmwareState::Idle;
    INT32 progress = 0;
    std::wstring detail;
};

// A device's firmware and the operation on it. Time moves it on whenever it is asked.
class Firmware
{
public:
    // Both throw while an operation runs.
    std::wstring IssueTicket();
    void Redeem(std::wstring_view ticket);

    void Start(const FirmwareDescription& description, FirmwareImage image);
    void SetStatus(FirmwareStatus status);

    // True when an image has been installed since the last call.
    bool Advance();

    // The end of an operation is told once; the device is idle from then on.
    FirmwareStatus TakeStatus();

    const FirmwareImage& Installed() const noexcept { return m_installed; }

private:
    using Clock = std::chrono::steady_clock;

    void RequireNotRunning() const;

    FirmwareImage m_installed;
    bool m_justInstalled = false;
    FirmwareStatus m_status;
    unsigned m_ticketCount = 0;
    std::wstring m_ticket;

    // Of the running operation.
    std::optional<FirmwareImage> m_incoming;
    FirmwareDescription m_description;
    Clock::time_point m_start;
};

} // namespace standin
