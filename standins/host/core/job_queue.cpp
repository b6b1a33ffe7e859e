#include "standins/host/core/job_queue.h"

#include "qz/pkw/osdep/hresult.h"
#include "standins/system/backends.h"

#include <utility>

namespace standin
{

JobQueue::JobQueue(UiThread& uiThread, std::function<void()> onJobEnded)
    : m_uiThread(uiThread), m_onJobEnded(std::move(onJobEnded))
{
}

JobQueue::~JobQueue()
{
    Close();
}

void JobQueue::Queue(IzxAsyncJob& job, std::wstring name)
{
    const std::scoped_lock lock(m_lock);
    if (m_closed)
        ThrowHResult(E_ABORT);

    if (m_freeWorkers <= m_waiting.size())
        m_workers.emplace_back([this] { Work(); });
    m_waiting.push_back({&job, std::move(name)});
    ++m_pending;
    m_changed.notify_one();
}

void JobQueue::Close()
{
    PumpMessagesUntil([this] {
        const std::scoped_lock lock(m_lock);
        m_closed = m_pending == 0;
        return m_closed;
    });

    m_changed.notify_all();
    for (std::thread& worker : std::exchange(m_workers, {}))
        worker.join();
}

void JobQueue::Work() noexcept
{
    const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    while (std::optional<Entry> entry = TakeNext())
        Run(std::move(*entry));
    if (SUCCEEDED(apartment))
        ::CoUninitialize();
}

std::optional<JobQueue::Entry> JobQueue::TakeNext()
{
    std::unique_lock lock(m_lock);
    ++m_freeWorkers;
    m_changed.wait(lock, [this] { return m_closed || !m_waiting.empty(); });
    --m_freeWorkers;
    if (m_waiting.empty())
        return std::nullopt;

    Entry entry = std::move(m_waiting.front());
    m_waiting.pop_front();
    return entry;
}

void JobQueue::Run(Entry entry)
{
    // A test may hold or delay a job here.
    Backends::Calls().Enter("Host.RunJob", entry.name);

    BOOL wantsCompletion = FALSE;
    entry.job->Run(&wantsCompletion);

    m_uiThread.Post([this, wantsCompletion, job = std::move(entry.job)]() mutable {
        if (wantsCompletion)
            job->OnComplete();
        job.Reset();
        --m_pending;
        m_onJobEnded();
    });
}

} // namespace standin
