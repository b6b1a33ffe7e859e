/*
 * Creates the named block and events of the timing channel and takes text records from it one at a
 * time: Admit lets a writer fill the block once, and Take waits for the record.
 */
#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "sdk/timing_monitor.h"

#include <string>

namespace zx::test
{

// The external monitor's side of the timing channel.
class TimingReader
{
public:
    static constexpr DWORD BlockSize = 4096;

    void Admit() const { ::SetEvent(m_canWrite.Get()); }

    // Copies the text up to its terminating null, so the result stays valid after the next Admit
    // lets the block be overwritten.
    std::string Take(DWORD milliseconds) const
    {
        const bool arrived = ::WaitForSingleObject(m_dataAvailable.Get(), milliseconds) == WAIT_OBJECT_0;
        return arrived ? static_cast<const char*>(m_block.Get()) : "nothing";
    }

private:
    qz::pkw::osdep::UniqueHandle m_mapping{
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, BlockSize, TimingChannel::Block)};
    qz::pkw::osdep::UniqueResource<void*, ::UnmapViewOfFile> m_block{
        ::MapViewOfFile(m_mapping.Get(), FILE_MAP_READ, 0, 0, 0)};
    qz::pkw::osdep::UniqueHandle m_canWrite{::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::CanWriteEvent)};
    qz::pkw::osdep::UniqueHandle m_dataAvailable{
        ::CreateEventW(nullptr, FALSE, FALSE, TimingChannel::DataAvailableEvent)};
};

} // namespace zx::test
