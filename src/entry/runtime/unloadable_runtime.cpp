// The C++ runtime is linked into the module, and is written for programs: its thread library keeps a storage slot, two
// handles for each thread that has thrown, and some memory for good, so each load of the module would leak them. These
// are the few functions of that library that the runtime calls, in a form that leaves nothing behind.
//
// The module has locks of its own and starts no threads. Should it come to need more of the library than is here, as
// std::thread does, it fails to link.

#include <windows.h>

#include <pthread.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <ratio>

// Frees the memory that is set aside for exceptions.
namespace __gnu_cxx
{
void __freeres() noexcept;
}

namespace
{

constexpr std::int64_t FileTimeTicksPerSecond = 10'000'000;
constexpr std::int64_t FileTimeOf1970 = 11'644'473'600 * FileTimeTicksPerSecond;

// A mutex is only a mark, so that there is nothing to destroy. It is not re-entrant. One lock guards all the marks, and
// one signal wakes whoever waits for any mutex or condition.
constexpr pthread_mutex_t Taken = 1;
SRWLOCK g_markLock = SRWLOCK_INIT;
CONDITION_VARIABLE g_changed = CONDITION_VARIABLE_INIT;

class Marks
{
public:
    Marks() noexcept { ::AcquireSRWLockExclusive(&g_markLock); }
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;
    ~Marks() { ::ReleaseSRWLockExclusive(&g_markLock); }

    void Take(pthread_mutex_t& mutex) const noexcept
    {
        while (mutex == Taken)
            Wait();
        mutex = Taken;
    }
    void Give(pthread_mutex_t& mutex) const noexcept
    {
        mutex = PTHREAD_MUTEX_INITIALIZER;
        WakeAll();
    }
    void Wait() const noexcept { ::SleepConditionVariableSRW(&g_changed, &g_markLock, INFINITE, 0); }
    void WakeAll() const noexcept { ::WakeAllConditionVariable(&g_changed); }
};

// The runtime makes one key, for all its thread-local variables.
using Destructor = void (*)(void*);
Destructor g_destructor = nullptr;
DWORD g_slot = FLS_OUT_OF_INDEXES;

// Windows calls it when a thread ends, and for every thread that is left when the slot is freed.
void WINAPI DestroyValue(void* value) noexcept
{
    if (value && g_destructor)
        g_destructor(value);
}

struct RuntimeOwner
{
    ~RuntimeOwner()
    {
        if (g_slot != FLS_OUT_OF_INDEXES)
            ::FlsFree(g_slot);
        __gnu_cxx::__freeres();
    }
};

// The earliest priority that is not reserved, so that it is destroyed after every other object.
[[gnu::init_priority(101)]] RuntimeOwner g_runtimeOwner;

} // namespace

int pthread_once(pthread_once_t* once, void (*initialize)())
{
    static_assert(sizeof(pthread_once_t) == sizeof(INIT_ONCE) && PTHREAD_ONCE_INIT == 0);
    auto* const state = reinterpret_cast<INIT_ONCE*>(once);
    if (BOOL pending = FALSE; ::InitOnceBeginInitialize(state, 0, &pending, nullptr) && pending)
    {
        initialize();
        ::InitOnceComplete(state, 0, nullptr);
    }
    return 0;
}

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*)
{
    *mutex = PTHREAD_MUTEX_INITIALIZER;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*)
{
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    Marks().Take(*mutex);
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex)
{
    Marks().Give(*mutex);
    return 0;
}

int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex)
{
    const Marks marks;
    marks.Give(*mutex);
    marks.Wait();
    marks.Take(*mutex);
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t*)
{
    Marks().WakeAll();
    return 0;
}

int pthread_key_create(pthread_key_t* key, Destructor destructor)
{
    const Marks marks;
    if (g_slot != FLS_OUT_OF_INDEXES)
        return EAGAIN;

    g_destructor = destructor;
    *key = g_slot = ::FlsAlloc(DestroyValue);
    return g_slot == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

// It runs in every throw, whose cause may still be wanted from GetLastError.
void* pthread_getspecific(pthread_key_t key)
{
    const DWORD error = ::GetLastError();
    void* const value = ::FlsGetValue(key);
    ::SetLastError(error);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void* value)
{
    return ::FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

// The library's own clock would bring in the rest of it.
int clock_gettime(clockid_t clock, timespec* time)
{
    std::int64_t ticks = 0;
    std::int64_t ticksPerSecond = FileTimeTicksPerSecond;
    if (clock == CLOCK_MONOTONIC)
    {
        LARGE_INTEGER counter{};
        LARGE_INTEGER frequency{};
        ::QueryPerformanceCounter(&counter);
        ::QueryPerformanceFrequency(&frequency);
        ticks = counter.QuadPart;
        ticksPerSecond = frequency.QuadPart;
    }
    else
    {
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        ticks = std::bit_cast<std::int64_t>(now) - FileTimeOf1970;
    }

    time->tv_sec = static_cast<std::time_t>(ticks / ticksPerSecond);
    time->tv_nsec = static_cast<long>(ticks % ticksPerSecond * std::nano::den / ticksPerSecond);
    return 0;
}
