#include "categories/category.h"
#include "categories/fetch_objects.h"
#include "categories/store_classes.h"
#include "categories/store_errors.h"
#include "framework/diagnostics/timing_scope.h"
#include "framework/identity/qzim_enumerators.h"
#include "framework/jobs/async_job.h"
#include "framework/module/module_state.h"
#include "framework/provider/host_services.h"
#include "framework/store/store_calls.h"
#include "qz/pkw/osdep/named_object.h"
#include "qz/pkw/osdep/task_memory.h"
#include "qz/pkw/scope_exit.h"
#include "sdk/item_ids.h"
#include "sdk/result_codes.h"

#include <cwchar>
#include <set>

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr char TimedFunction[] = "CzxZvxCategory::GetDisplayChildrenAsObjects";

// How long a job leaves the store to others, unless the user opens its category.
constexpr DWORD ExpertDelayMilliseconds = 3000;

// A child has each of these set to 1.
constexpr AttributeId QueryConditions[] = {StoreAttr::IsDisplayed, StoreAttr::IsTopLevel};

// The systems whose old experts have had their turn since the last refresh. UI thread only.
std::set<WideString> g_oldExpertSystems;

// Throws the failure, or the store's own account of it when the user is told.
[[noreturn]] void ThrowQueryFailure(HRESULT result, IzxsConfiguration& configuration, const WideString& system)
{
    if (system.IsEmpty() || result == StoreResult::WrongDatabase || result == StoreResult::BadDataDictionary ||
        result == StoreResult::DriverTimedOut)
    {
        const auto source = Query<IzxsErrorSource>(&configuration);
        if (const HRESULT cause = source ? source->GetLastError() : S_OK; FAILED(cause))
            result = cause;
        ShowConfigurationStoreError(result, system);
    }
    ThrowHResult(result);
}

CqzComPtr<IEnumQZIM> EnumIdentities(IzxsConfiguration& configuration, std::span<const CqzComPtr<IUnknown>> objects)
{
    TaskMemPtr<wchar_t> machine;
    configuration.GetMachineName(machine.Put());
    const wchar_t* system = IsRemoteSystemName(machine.Get()) ? machine.Get() : nullptr;

    std::vector<CQZIM> records;
    records.reserve(objects.size());
    for (const CqzComPtr<IUnknown>& each : objects)
    {
        GUID id{};
        if (const auto object = Query<IzxsObject>(each); object && SUCCEEDED(object->GetID(&id)))
            records.emplace_back(GUID_NULL, id, system);
    }
    return CreateComObject<CzxpEnumQZIMOnArray>(std::move(records));
}

std::optional<osdep::Event> CreateChildrenEvent(const void* category) noexcept
{
    constexpr std::size_t NameCapacity = 100;

    wchar_t name[NameCapacity];
    std::swprintf(name, std::size(name), L"CzxZvxCategory::GetDisplayChildObjects::%lu::%p", ::GetCurrentProcessId(),
                  category);

    std::optional<osdep::Event> event;
    HostCall([&] { event = osdep::NamedEvent(name, osdep::ResetMode::Manual); });
    return event;
}

} // namespace

void NotifyChildrenLoading(const QZIM& item, bool loading) noexcept
{
    const UINT32 event = loading ? ItemEvent::LoadingStarted : ItemEvent::LoadingEnded;
    NotifyHostItem(item, IsHostUiThread() ? event : event | ItemEvent::Posted);
}

class CzxZvxCategory::CAsyncResourceExperts : public CzxAsyncJobBase
{
public:
    CAsyncResourceExperts(CzxZvxCategory& category, IzxsResourceExperts& experts, const GUID& storeClass) noexcept
        : m_category(&category), m_experts(&experts), m_storeClass(storeClass)
    {
    }

    STDMETHODIMP Run(BOOL* wantsCompletion) noexcept override
    {
        return HostCall([&] {
            const qz::pkw::ScopeExit endLoading([&] { m_category->EndLoading(); });
            RequireOut(wantsCompletion);

            if (const auto& opened = m_category->m_childrenEvent)
            {
                const HANDLE events[] = {opened->Handle(), GetShutdownEvent().Handle()};
                ::WaitForMultipleObjects(std::size(events), events, FALSE, ExpertDelayMilliseconds);
            }
            return IsShuttingDown() ? E_ABORT : m_experts->RunResourceExpertsForObjects(1, &m_storeClass, 0, 0);
        });
    }

private:
    CqzComPtr<CzxZvxCategory> m_category;
    CqzComPtr<IzxsResourceExperts> m_experts;
    GUID m_storeClass;
};

HRESULT CzxZvxCategory::GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept
{
    return ListChildren(objects, count, ExpertMode::Synchronous);
}

HRESULT CzxZvxCategory::GetDisplayChildrenAsObjectsAsync(IUnknown*** objects, UINT32* count) noexcept
{
    return m_row.asynchronousChildren ? ListChildren(objects, count, ExpertMode::Asynchronous) : E_NOTIMPL;
}

HRESULT CzxZvxCategory::IsLoadingChildren(BOOL* loading) noexcept
{
    return HostCall([&] { Require(loading) = m_loadingJobs != 0; });
}

void CzxZvxCategory::OnNotify3(LPARAM)
{
    if (m_childrenEvent)
        m_childrenEvent->Set();
}

void CzxZvxCategory::OnRefresh(LPARAM)
{
    m_stateFlags |= ItemState::HasChildren;
    m_expertsRun = false;
    g_oldExpertSystems.clear();
    RearmStoreError();
}

HRESULT CzxZvxCategory::ListChildren(IUnknown*** objects, UINT32* count, ExpertMode mode) noexcept
{
    return HostCall([&] {
        const CzxTimingScope timing(TimedFunction);
        RequireOut(objects);
        RequireOut(count);

        ThrowIfFailed(CheckTargetAvailable());
        const WideString system = GetTargetSystem();
        const auto configuration = GetConfigurationShowWarning(system);
        const auto experts = Query<IzxsResourceExperts>(configuration);
        const GUID storeClass = CategoryToStoreClass(Identity().instance);

        if (experts && m_row.category == CategoryId::Software)
            RunOldExperts(*configuration, *experts, system);
        if (experts && mode == ExpertMode::Synchronous && !m_expertsRun.exchange(true))
        {
            const CzxTimingScope expertTiming(TimedFunction, {}, "RunResourceExpertsForObjects");
            experts->RunResourceExpertsForObjects(1, &storeClass, 0, 0);
        }

        StoreObjects children;
        const HRESULT result = QueryChildObjects(*configuration, children);
        if (FAILED(result))
            ThrowQueryFailure(result, *configuration, system);
        if (!children.empty())
            OnChildrenListed(*EnumIdentities(*configuration, children));

        auto array = AllocateTaskArray<IUnknown*>(children.size());
        if (experts && mode == ExpertMode::Asynchronous && !m_expertsRun)
            QueueResourceExperts(*experts, storeClass);
        m_oldExpertsPending = false;

        std::ranges::transform(children, array.Get(), &CqzComPtr<IUnknown>::Detach);
        *objects = array.Detach();
        *count = children.size();
        return result;
    });
}

// Answers the enumerator's last result, which is S_FALSE at the end of the list.
HRESULT CzxZvxCategory::QueryChildObjects(IzxsConfiguration& configuration, StoreObjects& children)
{
    return HostCall([&] {
        if (!m_objectQuery)
        {
            const auto query = CreateObjectQueryOrThrow(configuration, m_row.category);
            for (const AttributeId condition : QueryConditions)
                ThrowIfFailed(Require(query.Get()).AddInt32Condition(condition, 1));
            m_objectQuery = query;
        }

        const auto finder = Query<IzxsObjectFinder>(&configuration);
        if (!finder)
            return E_NOINTERFACE;
        CqzComPtr<IEnumUnknown> found;
        ThrowIfFailed(finder->FindObjects(m_objectQuery.Get(), found.Put()));
        return FetchObjects(Require(found.Get()), children);
    });
}

// Experts of the old kind are slow, so the local ones are left out of the first listing and run after a refresh.
void CzxZvxCategory::RunOldExperts(IzxsConfiguration& configuration, IzxsResourceExperts& experts,
                                   const WideString& system)
{
    UINT32 state = 0;
    if (SUCCEEDED(experts.GetExpertState(&state)) && state != IzxsResourceExperts::OldExpertsWaiting)
        return;
    if (!g_oldExpertSystems.insert(system).second || (system.IsEmpty() && m_oldExpertsPending))
        return;

    const CzxTimingScope timing(TimedFunction, {}, "RunResourceExperts for old experts");
    configuration.RunResourceExperts(0, 0);
}

void CzxZvxCategory::QueueResourceExperts(IzxsResourceExperts& experts, const GUID& storeClass)
{
    const NarrowString traceName = NarrowString("zxcat:RunResourceExperts item=") + Name();
    m_expertsRun = true;

    // A job that is still running may be reading the member.
    if (!m_childrenEvent && m_loadingJobs == 0)
        m_childrenEvent = CreateChildrenEvent(this);
    if (m_childrenEvent)
        m_childrenEvent->Reset();

    ++m_loadingJobs;
    NotifyChildrenLoading(Identity(), true);
    if (FAILED(QueueNewJob<CAsyncResourceExperts>(traceName.Data(), *this, experts, storeClass)))
        EndLoading();
}

void CzxZvxCategory::EndLoading() noexcept
{
    --m_loadingJobs;
    NotifyChildrenLoading(Identity(), false);
}
