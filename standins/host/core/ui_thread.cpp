#include "standins/host/core/ui_thread.h"

#include "qz/pkw/osdep/hresult.h"

#include <stdexcept>

namespace standin
{
namespace
{

constexpr wchar_t ClassName[] = L"QzZvxDispatcher";

// One such message is under way while tasks wait. Its wParam is the UiThread.
constexpr UINT RunNextMessage = WM_USER;
constexpr UINT InvokeMessage = WM_USER + 1;

// A condition may come true on another thread, which sends no message.
constexpr DWORD PollMilliseconds = 5;

} // namespace

UiThread::UiThread()
{
    const WNDCLASSW windowClass{
        .lpfnWndProc = WindowProcedure, .hInstance = ::GetModuleHandleW(nullptr), .lpszClassName = ClassName};
    ::RegisterClassW(&windowClass);
    m_window.Reset(
        ::CreateWindowW(ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr));
    if (!m_window)
        throw std::runtime_error("cannot create a window");
}

void UiThread::Post(Task task)
{
    const std::scoped_lock lock(m_lock);
    m_tasks.push_back(std::move(task));
    if (m_tasks.size() == 1)
        ::PostMessageW(m_window.Get(), RunNextMessage, reinterpret_cast<WPARAM>(this), 0);
}

void UiThread::Invoke(const Task& task)
{
    ::SendMessageW(m_window.Get(), InvokeMessage, 0, reinterpret_cast<LPARAM>(&task));
}

bool UiThread::HasPostedTasks() const
{
    const std::scoped_lock lock(m_lock);
    return !m_tasks.empty();
}

// The message for the next task goes out before this one runs, since this one may stay in a message box for long.
UiThread::Task UiThread::TakeNext()
{
    const std::scoped_lock lock(m_lock);
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    if (!m_tasks.empty())
        ::PostMessageW(m_window.Get(), RunNextMessage, reinterpret_cast<WPARAM>(this), 0);
    return task;
}

LRESULT CALLBACK UiThread::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message)
    {
    case RunNextMessage:
        return HostCall([&] { reinterpret_cast<UiThread*>(wParam)->TakeNext()(); });
    case InvokeMessage:
        return HostCall(*reinterpret_cast<const Task*>(lParam));
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

bool PumpMessagesUntil(const std::function<bool()>& condition, std::optional<std::chrono::milliseconds> limit)
{
    const auto start = std::chrono::steady_clock::now();
    while (!limit || std::chrono::steady_clock::now() - start < *limit)
    {
        MSG message;
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        else if (condition())
        {
            return true;
        }
        else
        {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, PollMilliseconds, QS_ALLINPUT);
        }
    }
    return condition();
}

} // namespace standin
