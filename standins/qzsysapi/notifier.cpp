#include "standins/qzsysapi/notifier.h"

#include "standins/system/list_enumerator.h"

#include <optional>

namespace standin
{

using NameEnumerator = ListEnumerator<IEnumString, std::wstring, wchar_t*>;

void Notifier::Start()
{
    Stop();
    const std::lock_guard lock(m_lock);
    m_running = true;
    m_thread = std::thread(&Notifier::Run, this);
}

void Notifier::Stop()
{
    {
        const std::lock_guard lock(m_lock);
        m_running = false;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();

    const std::lock_guard lock(m_lock);
    m_queue.clear();
    m_changed.notify_all();

    // A handler that is still registered has leaked, and its code may be unloaded by now.
    for (Registration& registration : m_registrations)
        std::ignore = registration.handler.Detach();
    m_registrations.clear();
}

void Notifier::Register(const void* owner, std::wstring system, IzxSysNotificationHandler* handler, void* context)
{
    CqzComPtr<IzxSysNotificationHandler> previous;
    const std::lock_guard lock(m_lock);
    if (const auto old = std::ranges::find(m_registrations, owner, &Registration::owner); old != m_registrations.end())
    {
        previous = std::move(old->handler);
        m_registrations.erase(old);
    }
    if (handler)
        m_registrations.push_back({++m_lastNumber, owner, std::move(system), handler, context});
}

std::size_t Notifier::Registrations(const std::wstring& system)
{
    const std::lock_guard lock(m_lock);
    return std::ranges::count(m_registrations, system, &Registration::system);
}

void Notifier::Post(const std::wstring& system, NotificationKind kind, const std::vector<std::wstring>& itemKeys)
{
    const std::lock_guard lock(m_lock);
    for (const Registration& registration : m_registrations)
    {
        if (m_running && registration.system == system)
            m_queue.push_back({registration.number, kind, itemKeys});
    }
    m_changed.notify_all();
}

bool Notifier::IsQuiet()
{
    const std::lock_guard lock(m_lock);
    return m_queue.empty();
}

void Notifier::WaitUntilQuiet()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return m_queue.empty(); });
}

void Notifier::Run()
{
    std::unique_lock lock(m_lock);
    while (true)
    {
        m_changed.wait(lock, [&] { return !m_running || !m_queue.empty(); });
        if (!m_running)
            return;

        DeliverNext(lock);
        m_queue.pop_front();
        if (m_queue.empty())
            m_changed.notify_all();
    }
}

void Notifier::DeliverNext(std::unique_lock<std::mutex>& lock)
{
    Delivery delivery = std::move(m_queue.front());
    const auto registration = std::ranges::find(m_registrations, delivery.registration, &Registration::number);
    if (registration == m_registrations.end())
        return;

    CqzComPtr<IzxSysNotificationHandler> handler = registration->handler;
    void* context = registration->context;

    lock.unlock();
    HostCall([&] {
        const auto names = CreateComObject<NameEnumerator>(std::move(delivery.itemKeys));
        return handler->OnSysNotification(context, delivery.kind, names.Get());
    });
    handler.Reset();
    lock.lock();
}

} // namespace standin
