#include "framework/diagnostics/timing_monitor.h"

#include "sdk/timing_monitor.h"

namespace
{
constexpr DWORD PatienceMilliseconds = 2000;
}

TimingMonitor::TimingMonitor() noexcept
{
    const qz::pkw::osdep::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_WRITE, FALSE, TimingChannel::Block));
    if (!mapping)
        return;

    m_block.Reset(::MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0));
    MEMORY_BASIC_INFORMATION region{};
    if (!m_block || !::VirtualQuery(m_block.Get(), &region, sizeof(region)))
        return;

    m_blockSize = region.RegionSize;
    m_canWrite.Reset(::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::CanWriteEvent));
    m_dataAvailable.Reset(::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::DataAvailableEvent));
}

void TimingMonitor::Send(std::string_view record) noexcept
{
    if (!m_canWrite || !m_dataAvailable)
        return;

    // Our handles keep the events alive after the monitor has gone. It gets one wait, and no other until it is back.
    const bool admitted =
        ::WaitForSingleObject(m_canWrite.Get(), m_stalled ? 0 : PatienceMilliseconds) == WAIT_OBJECT_0;
    m_stalled = !admitted;
    if (!admitted)
        return;

    char* block = static_cast<char*>(m_block.Get());
    block[record.copy(block, m_blockSize - 1)] = '\0';
    ::SetEvent(m_dataAvailable.Get());
}
