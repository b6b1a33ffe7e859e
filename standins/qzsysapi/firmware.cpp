#include "standins/qzsysapi/firmware.h"

#include "qz/pkw/osdep/hresult.h"

#include <utility>

namespace standin
{

constexpr INT32 Complete = 100;

void Firmware::RequireNotRunning() const
{
    if (m_status.state < 0)
        ThrowHResult(HRESULT_FROM_WIN32(ERROR_BUSY));
}

std::wstring Firmware::IssueTicket()
{
    RequireNotRunning();
    return m_ticket = L"ticket" + std::to_wstring(++m_ticketCount);
}

void Firmware::Redeem(std::wstring_view ticket)
{
    RequireNotRunning();
    if (ticket.empty() || ticket != m_ticket)
        ThrowHResult(E_INVALIDARG);
    m_ticket.clear();
}

void Firmware::Start(const FirmwareDescription& description, FirmwareImage image)
{
    m_description = description;
    m_incoming = std::move(image);
    m_start = Clock::now();
    m_status = {FirmwareState::Running};
}

void Firmware::SetStatus(FirmwareStatus status)
{
    m_status = std::move(status);
    m_description.duration.reset();
    if (m_status.state < 0)
        return;

    if (m_incoming && m_status.state != FirmwareState::Failed)
    {
        m_installed = *std::move(m_incoming);
        m_justInstalled = true;
    }
    m_incoming.reset();
}

bool Firmware::Advance()
{
    if (const auto duration = m_description.duration)
    {
        const Clock::duration elapsed = Clock::now() - m_start;
        if (elapsed >= *duration)
            SetStatus({m_description.endState, Complete, m_description.detail});
        else
            m_status.progress = static_cast<INT32>(elapsed * Complete / *duration);
    }
    return std::exchange(m_justInstalled, false);
}

FirmwareStatus Firmware::TakeStatus()
{
    return m_status.state < 0 ? m_status : std::exchange(m_status, {});
}

} // namespace standin
