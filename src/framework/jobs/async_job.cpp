#include "framework/jobs/async_job.h"

#include "framework/provider/provider.h"

InterfaceMap<CzxAsyncJobBase> CzxAsyncJobBase::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxAsyncJobBase, IzxQueueableJob, IzxAsyncJob>();
}

HRESULT QueueJob(IzxAsyncJob& job, const char* traceName) noexcept
{
    const auto context = CzxProvider::GetDefaultHostContext();
    return context ? context->QueueJob(&job, 0, traceName) : E_FAIL;
}
