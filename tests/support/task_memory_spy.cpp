#include "tests/support/task_memory_spy.h"

#include "qz/pkw/osdep/hresult.h"

#include <objbase.h>

#include <mutex>
#include <unordered_set>

// COM refuses to let go of a spy while one of its blocks lives, and statics keep theirs to the end. So there is one
// hook, which stays registered, and each TaskMemorySpy starts its records afresh.
class TaskMemorySpy::Hook final : public IMallocSpy
{
public:
    // Guarded by the mutex.
    struct Records
    {
        bool watching = false;
        std::unordered_set<void*> live;
        std::size_t allocations = 0;
        std::size_t failingAllocation = 0;
    };

    std::mutex mutex;
    Records records;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == __uuidof(IUnknown) || iid == __uuidof(IMallocSpy) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return Admit(size); }

    STDMETHODIMP_(void*) PostAlloc(void* block) override
    {
        const std::scoped_lock lock(mutex);
        if (block && records.watching)
            records.live.insert(block);
        return block;
    }

    STDMETHODIMP_(void*) PreFree(void* block, BOOL) override
    {
        const std::scoped_lock lock(mutex);
        records.live.erase(block);
        return block;
    }

    // COM holds a lock from each Pre call to its Post call.
    STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** actualBlock, BOOL) override
    {
        m_reallocated = *actualBlock = block;
        return Admit(size);
    }

    STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override
    {
        const std::scoped_lock lock(mutex);
        if (block && records.watching && (!m_reallocated || records.live.erase(m_reallocated) != 0))
            records.live.insert(block);
        return block;
    }

    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int answer) override { return answer; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}

private:
    // A size of 0 makes COM fail the request.
    SIZE_T Admit(SIZE_T size)
    {
        const std::scoped_lock lock(mutex);
        return size != 0 && ++records.allocations == records.failingAllocation ? 0 : size;
    }

    void* m_reallocated = nullptr;
};

TaskMemorySpy::Hook& TaskMemorySpy::TheHook()
{
    // Never destroyed: task memory is still freed after the statics have gone.
    static Hook& s_hook = []() -> Hook& {
        auto* hook = new Hook;
        ThrowIfFailed(::CoRegisterMallocSpy(hook));
        return *hook;
    }();
    return s_hook;
}

TaskMemorySpy::TaskMemorySpy()
{
    const std::scoped_lock lock(TheHook().mutex);
    TheHook().records = {};
    TheHook().records.watching = true;
}

TaskMemorySpy::~TaskMemorySpy()
{
    const std::scoped_lock lock(TheHook().mutex);
    TheHook().records = {};
}

std::size_t TaskMemorySpy::LiveBlocks() const
{
    const std::scoped_lock lock(TheHook().mutex);
    return TheHook().records.live.size();
}

std::size_t TaskMemorySpy::Allocations() const
{
    const std::scoped_lock lock(TheHook().mutex);
    return TheHook().records.allocations;
}

void TaskMemorySpy::FailAllocation(std::size_t nth)
{
    const std::scoped_lock lock(TheHook().mutex);
    TheHook().records.failingAllocation = nth == 0 ? 0 : TheHook().records.allocations + nth;
}

bool TaskMemorySpy::HasFailed() const
{
    const std::scoped_lock lock(TheHook().mutex);
    const Hook::Records& records = TheHook().records;
    return records.failingAllocation != 0 && records.allocations >= records.failingAllocation;
}
