#pragma once

#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/sys_discovery.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standin
{

// Delivers notifications in order, on a thread of its own. Handlers are called and released without its lock.
class Notifier
{
public:
    // The thread runs between these two, and neither is called while the library loads or unloads.
    void Start();
    void Stop();
    bool IsStarted() const noexcept { return m_thread.joinable(); }

    // Replaces the owner's registration. A null handler ends it.
    void Register(const void* owner, std::wstring system, IzxSysNotificationHandler* handler, void* context);
    std::size_t Registrations(const std::wstring& system);

    // To those who are registered now, and still are when their turn comes.
    void Post(const std::wstring& system, NotificationKind kind, const std::vector<std::wstring>& itemKeys);

    bool IsQuiet();
    void WaitUntilQuiet();

private:
    struct Registration
    {
        unsigned number;
        const void* owner;
        std::wstring system;
        CqzComPtr<IzxSysNotificationHandler> handler;
        void* context;
    };

    struct Delivery
    {
        unsigned registration;
        NotificationKind kind;
        std::vector<std::wstring> itemKeys;
    };

    void Run();
    void DeliverNext(std::unique_lock<std::mutex>& lock);

    std::mutex m_lock; // guards all but the thread
    std::condition_variable m_changed;
    std::vector<Registration> m_registrations;
    unsigned m_lastNumber = 0;
    std::deque<Delivery> m_queue; // a delivery stays at the front until it is over
    bool m_running = false;
    std::thread m_thread;
};

} // namespace standin
