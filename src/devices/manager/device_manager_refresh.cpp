#include "devices/manager/device_manager.h"
#include "framework/jobs/async_job.h"
#include "framework/module/module_state.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/scope_exit.h"

#include <algorithm>
#include <utility>

using Hallmere::CqzLock;
using qz::pkw::ScopeExit;
using qz::pkw::osdep::Event;
using namespace std::chrono_literals;

namespace
{

// Changes come in bursts. The pacing lets one pass cover a burst.
constexpr auto FirstPassDelay = 250ms;
constexpr auto PassInterval = 1000ms; // from start to start
constexpr auto ShortestPass = 500ms;

// Throws E_ABORT when the module shuts down.
void Pause(std::chrono::steady_clock::duration time)
{
    const auto milliseconds = std::max(std::chrono::ceil<std::chrono::milliseconds>(time), 0ms);
    if (GetShutdownEvent().Wait(static_cast<DWORD>(milliseconds.count())))
        ThrowHResult(E_ABORT);
}

} // namespace

// Runs passes for as long as they are asked for. The manager is pending from its creation on, and is not left so on any
// way out, not even when the host drops the job without running it.
class CzxDeviceManager::CzxRefreshAllJob : public CzxAsyncJobBase
{
public:
    explicit CzxRefreshAllJob(CzxDeviceManager& manager) noexcept : m_manager(&manager) {}

    ~CzxRefreshAllJob() override
    {
        if (!m_started)
            m_manager->EndRefresh();
    }

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            Require(wantsCompletion) = TRUE;
            m_started = true;
            if (FAILED(HostCall([&] { m_manager->RunRefreshAll(); })))
                m_manager->EndRefresh();
            m_manager->OnRefreshPass(false);
        });
    }

    STDMETHODIMP OnComplete() noexcept override
    {
        return HostCall([&] { m_manager->RefreshDeviceUIViews(); });
    }

private:
    CqzComPtr<CzxDeviceManager> m_manager;
    bool m_started = false;
};

// Asks one expert. The pass waits for the event without a limit, so it is set also when the job is dropped unrun.
class CzxDeviceManager::CzxDiscoveryJob : public CzxAsyncJobBase
{
public:
    CzxDiscoveryJob(CzxDeviceManager& manager, WideString expert, std::shared_ptr<Event> done) noexcept
        : m_manager(&manager), m_expert(std::move(expert)), m_done(std::move(done))
    {
    }

    ~CzxDiscoveryJob() override { m_done->Set(); }

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        const ScopeExit signal([&] { m_done->Set(); });
        return HostCall([&] {
            Require(wantsCompletion) = FALSE;
            return m_manager->Discover(m_expert);
        });
    }

private:
    CqzComPtr<CzxDeviceManager> m_manager;
    WideString m_expert;
    std::shared_ptr<Event> m_done; // shared, because a pass that is aborted does not wait
};

HRESULT CzxDeviceManager::RefreshAll() noexcept
{
    return HostCall([&] {
        CqzComPtr<CzxRefreshAllJob> job;
        {
            const CqzLock lock(m_flagsLock);
            if (!m_refreshPending)
                job = CreateComObject<CzxRefreshAllJob>(*this);
            m_refreshPending = m_refreshRequested = true;
            m_refreshDone.Reset();
        }
        if (!job)
            return S_FALSE;

        FollowTargetGeneration();
        ThrowIfFailed(QueueJob(*job, "zxcat:SysapiRefreshAll"));
        return S_OK;
    });
}

bool CzxDeviceManager::IsRefreshIdle() noexcept
{
    const CqzLock lock(m_flagsLock);
    return !m_refreshPending;
}

void CzxDeviceManager::WaitForRefresh() const
{
    WaitUnlessShuttingDown(m_refreshDone.Handle());
}

void CzxDeviceManager::EndRefresh() noexcept
{
    const CqzLock lock(m_flagsLock);
    m_refreshPending = false;
    m_refreshDone.Set();
}

// Returns once it has ended the refresh; after an exception the refresh is still pending.
void CzxDeviceManager::RunRefreshAll()
{
    if (!m_connection.GetFramework())
        ThrowHResult(E_FAIL);

    for (Clock::duration minimumDelay = FirstPassDelay; HasPendingRefreshWork(); minimumDelay = {})
    {
        Pause(GetRefreshDelay(minimumDelay));
        m_lastPassStart = Clock::now();
        {
            const CqzLock lock(m_flagsLock);
            m_refreshRequested = false;
        }
        OnRefreshPass(true);

        // A pass that fails does not take with it the one that was asked for meanwhile.
        HostCall([&] { RunPass(); });
        Pause(*m_lastPassStart + ShortestPass - Clock::now());
    }
}

// When there is none, the refresh is over.
bool CzxDeviceManager::HasPendingRefreshWork()
{
    while (!ProcessNotifications(true))
    {
        const CqzLock lock(m_flagsLock);
        if (m_refreshRequested)
            return true;

        // Whoever queued a notification just now saw the refresh pending, and left it to this job.
        if (m_notifications.empty())
        {
            EndRefresh();
            return false;
        }
    }
    return true;
}

CzxDeviceManager::Clock::duration CzxDeviceManager::GetRefreshDelay(Clock::duration minimum) const noexcept
{
    return m_lastPassStart ? std::max(*m_lastPassStart + PassInterval - Clock::now(), minimum) : minimum;
}

void CzxDeviceManager::RunPass()
{
    // The event is set on every way out, before the lock is let go: at the signal the pass has been reported, and
    // nothing that came after it has begun. Its waiters hold no lock of the manager's.
    const PassLock::Guard passLock(m_passLock);
    const ScopeExit reported([&] { m_refreshDone.Set(); });
    const ScopeExit endPass([&] {
        const CqzLock lock(m_deviceMapLock);
        m_pass = {};
    });

    ExpectKnownDevices();
    for (const std::shared_ptr<Event>& done : StartDiscovery())
        WaitUnlessShuttingDown(done->Handle());

    // What was changed before a failure is reported all the same.
    ChangeSet changes;
    HostCall([&] {
        Reconcile(changes);
        UpdateNameConflicts();
    });
    NotifyHost(changes);
}

// Without a connection no expert is asked, and the pass removes every device.
CzxDeviceManager::DiscoveryEvents CzxDeviceManager::StartDiscovery()
{
    CqzComPtr<ISysExpertEnumerator> experts;
    const HRESULT connected = m_connection.Connect(experts);
    m_connection.RegisterNotifications();

    DiscoveryEvents events;
    for (CqzComPtr<ISysExpert> expert; connected == S_OK && experts->Next(1, expert.Put(), nullptr) == S_OK;)
    {
        // An expert that cannot be asked is skipped.
        HostCall([&] {
            BstrHolder name;
            ThrowIfFailed(expert->GetName(name.Put()));
            const NarrowString traceName = NarrowString("zxcat:SysapiDiscovery expert=") + BstrToWideString(name);

            const auto done = std::make_shared<Event>(qz::pkw::osdep::ResetMode::Manual);
            const auto job = CreateComObject<CzxDiscoveryJob>(*this, BstrToWideString(name), done);
            events.push_back(done);
            QueueJob(*job, traceName.Data());
        });
    }
    return events;
}

HRESULT CzxDeviceManager::Discover(const WideString& expert)
{
    const WideString path = m_connection.GetTargetPath() + L'/' + expert;
    CqzComPtr<ISysItemEnumerator> items;
    HRESULT result = IsShuttingDown() ? E_ABORT : m_connection.GetFramework()->FindItems(path.Data(), items.Put());

    ChangeSet changes;
    if (result == S_OK)
        result = HostCall([&] { ProcessExpertItems(Require(items.Get()), changes); });
    NotifyHost(changes);
    return result;
}
