/*
 * Fails one chosen step through a hook in the shared call script or in the allocation spy, and
 * counts the steps that pass.
 */
#include "tests/robustness/sweep/saboteur.h"

#include "standins/system/backends.h"

namespace zx::test
{
namespace
{

// Every family of calls but the host's own belongs to the framework or the store.
bool IsSwept(std::string_view call)
{
    return call == "Host.QueueJob" || !(call.starts_with("Host.") || call.starts_with("Report."));
}

} // namespace

Saboteur::Saboteur(Sabotage kind, std::size_t nth, TaskMemorySpy& memory)
    : m_kind(kind), m_memory(memory), m_earlierAllocations(memory.Allocations())
{
    if (kind == Sabotage::Allocations)
    {
        memory.FailAllocation(nth);
        return;
    }

    standin::Backends::Calls().FailChosen([this, nth](std::string_view call) {
        // The count is 1 at the first swept call, so an nth of 0 fails nothing.
        if (!IsSwept(call) || ++m_calls != nth)
            return false;
        m_failedCall = call;
        return true;
    });
}

Saboteur::~Saboteur()
{
    Withdraw();
}

std::size_t Saboteur::Withdraw()
{
    m_memory.FailAllocation(0);
    // The hook holds a pointer to this object, so it must be gone before the object is.
    standin::Backends::Calls().FailChosen(nullptr);
    return m_kind == Sabotage::Calls ? m_calls : m_memory.Allocations() - m_earlierAllocations;
}

} // namespace zx::test
