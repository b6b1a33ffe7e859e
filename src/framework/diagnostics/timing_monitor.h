#pragma once

#include "qz/pkw/osdep/unique_handle.h"

#include <atomic>
#include <string_view>

// The channel to the external timing monitor: a shared block that holds one record, and two events that pass it back
// and forth. It stays closed when no monitor runs at its construction.
class TimingMonitor
{
public:
    TimingMonitor() noexcept;

    // A record that is longer than the block is cut, and one that the monitor does not admit in time is dropped.
    void Send(std::string_view record) noexcept;

private:
    qz::pkw::osdep::UniqueResource<void*, ::UnmapViewOfFile> m_block;
    std::size_t m_blockSize = 0;
    qz::pkw::osdep::UniqueHandle m_canWrite;
    qz::pkw::osdep::UniqueHandle m_dataAvailable;
    std::atomic<bool> m_stalled = false;
};
