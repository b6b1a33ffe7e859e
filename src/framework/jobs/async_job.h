#pragma once

#include "framework/com/com_object.h"
#include "sdk/host.h"

#include <utility>

// The base of all work that is done away from the UI thread. A job overrides Run, and OnComplete when Run asks for it.
// It holds a reference to its owner, which therefore lives at least as long.
class CzxAsyncJobBase : public IzxAsyncJob, public CQZComRoot
{
public:
    virtual ~CzxAsyncJobBase() = default;

    static InterfaceMap<CzxAsyncJobBase> GetInterfaceMap() noexcept;

    STDMETHODIMP OnComplete() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5() noexcept override { return E_NOTIMPL; }
};

// Hands the job to the default provider's queue, which then keeps it alive. E_FAIL when there is no host.
HRESULT QueueJob(IzxAsyncJob& job, const char* traceName) noexcept;

// Makes a job from the arguments of its constructor and queues it.
template <class Job, class... Args>
HRESULT QueueNewJob(const char* traceName, Args&&... args) noexcept
{
    return HostCall([&] { return QueueJob(*CreateComObject<Job>(std::forward<Args>(args)...), traceName); });
}
