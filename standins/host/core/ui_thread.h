#pragma once

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace standin
{

using OwnedWindow = qz::pkw::osdep::UniqueResource<HWND, ::DestroyWindow>;

// Runs work on the thread that created it, in any message loop, also in one that the module runs. What the work throws
// is dropped.
class UiThread : qz::pkw::Noncopyable
{
public:
    using Task = std::function<void()>;

    UiThread();

    bool IsCurrent() const noexcept { return ::GetCurrentThreadId() == m_threadId; }

    // From any thread. Tasks start in the order in which they were posted.
    void Post(Task task);

    // From any thread; returns when the task has run.
    void Invoke(const Task& task);

    bool HasPostedTasks() const;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    Task TakeNext();

    const DWORD m_threadId = ::GetCurrentThreadId();

    mutable std::mutex m_lock;
    std::deque<Task> m_tasks;

    OwnedWindow m_window;
};

// Dispatches the thread's messages until none is left and the condition holds. False when the limit passes first.
bool PumpMessagesUntil(const std::function<bool()>& condition,
                       std::optional<std::chrono::milliseconds> limit = std::nullopt);

} // namespace standin
