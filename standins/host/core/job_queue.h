#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/host.h"
#include "standins/host/core/ui_thread.h"

#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

namespace standin
{

// Runs every job at once, adding a worker whenever none is free. Jobs are completed and released on the UI thread.
class JobQueue : qz::pkw::Noncopyable
{
public:
    JobQueue(UiThread& uiThread, std::function<void()> onJobEnded);
    ~JobQueue();

    // From any thread. Throws E_ABORT once the queue is closed.
    void Queue(IzxAsyncJob& job, std::wstring name);

    // The jobs that wait, run or are being completed.
    std::size_t Pending() const noexcept { return m_pending; }

    // Lets the pending jobs end while messages flow, and then ends the workers.
    void Close();

private:
    struct Entry
    {
        CqzComPtr<IzxAsyncJob> job;
        std::wstring name;
    };

    void Work() noexcept;
    std::optional<Entry> TakeNext();
    void Run(Entry entry);

    UiThread& m_uiThread;
    const std::function<void()> m_onJobEnded;
    std::atomic<std::size_t> m_pending = 0;

    std::mutex m_lock; // guards the rest
    std::condition_variable m_changed;
    std::deque<Entry> m_waiting;
    std::vector<std::thread> m_workers;
    std::size_t m_freeWorkers = 0;
    bool m_closed = false;
};

} // namespace standin
